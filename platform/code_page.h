#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace quillorn {

// The program's single-byte "ANSI" code page is UTF-8, read without loss:
// a byte that is not part of a valid UTF-8 sequence decodes to the lone code
// unit U+DC00 + byte, and encodes back to that byte. Any byte string decoded
// and encoded again is therefore byte-identical.
QString DecodeLosslessUtf8(QByteArrayView bytes);

// Encodes text to the code page. A lone U+DC80..U+DCFF becomes its original
// byte; any other unpaired surrogate becomes "?".
QByteArray EncodeLosslessUtf8(QStringView text);

// True when EncodeLosslessUtf8(text) is plain UTF-8 whose bytes match in any decoded
// text exactly where the text matches: no surrogate code unit stands alone
// and none stands for a raw byte.
bool EncodesAsCleanUtf8(QStringView text);

// The length of the valid UTF-8 sequence at bytes[at] (a character below
// 0x80 is one byte long) and its code point in code, or 0 when the byte there
// begins no valid sequence and so stands for itself.
int Utf8SequenceAt(QByteArrayView bytes, qsizetype at, char32_t& code);

// True when at is no place inside a valid multi-byte sequence: a character,
// or a byte that is not valid UTF-8, begins there, or at is an end of bytes.
// A match that begins and ends at such places is made of whole characters
// and whole invalid bytes, however the bytes before and after it read.
bool StartsCharacter(QByteArrayView bytes, qsizetype at);

// True for a code unit that stands for a raw byte that was not valid UTF-8.
bool IsRawByteUnit(char16_t unit);

}  // namespace quillorn
