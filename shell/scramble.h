#pragma once

#include <QString>
#include <optional>

namespace quillorn {

class EventPump;

// The key the sample record is scrambled with.
inline const QString kScrambleKey = QStringLiteral("brackwen");

// The longest text the scramble loops take, in code-page bytes; their
// position counter is a signed 16-bit number.
inline constexpr qsizetype kLongestScrambleText = 32767;

// Scrambles text with key, byte by byte in the code page: each byte c of the
// text (1 to 255) and the key's next byte k give c + k, less 255 when above
// 255, kept as the character with that code (U+0001..U+00FF). The key is
// repeated as needed. Lets window events run once per byte; nothing comes
// back when the main window was closed meanwhile. Throws Failure Overflow,
// before any byte is handled, when the text is longer than
// kLongestScrambleText bytes, and InvalidArgument for an empty key.
std::optional<QString> ScrambleText(EventPump& pump, const QString& text, const QString& key);

// Undoes ScrambleText with the same key: each character's code c gives
// c - k, plus 255 when below 1, and the bytes are decoded from the code
// page. A character above U+00FF, which no scrambled text holds, counts as
// "?" (63), as the single-byte code page would have it. Events, window
// closing and failures as for ScrambleText, the length counted in
// characters.
std::optional<QString> UnscrambleText(EventPump& pump, const QString& text, const QString& key);

}  // namespace quillorn
