#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "platform/file_system.h"
#include "text_ops/token_text.h"

namespace quillorn {

// A source file as read: the raw bytes of a file read in the code page
// (ANSI mode), or the tokens of a file read in UTF-16 mode.
struct SourceText {
  bool utf16Mode = false;
  QByteArray rawBytes;  // ANSI mode
  TokenText utf16Text;  // UTF-16 mode
  bool missing = false;  // no file was there: read as the empty text

  // What the source is written as when an operation changes nothing.
  QByteArray written() const;
};

// The text that stands for the content of a zero-length file.
inline const QString kEmptyFileText = QStringLiteral("empty file");

// True when a source beginning with these bytes is read in UTF-16 mode: its
// first byte is 0xFF or 0xFE.
bool StartsInUtf16Mode(QByteArrayView bytes);

// Reads a source whole. A missing path reads as the empty text, a zero-length
// file as "empty file". A first byte of 0xFF or 0xFE selects UTF-16 mode:
// big-endian when the file begins with the big-endian mark FE FF, else
// little-endian; the mark is kept as U+FEFF. Otherwise the bytes are in the
// code page. Failures of reading reach the caller.
SourceText ReadSourceText(FileSystem& files, const QString& path);

}  // namespace quillorn
