#pragma once

#include <QByteArrayView>
#include <QString>

namespace quillorn {

class FileSystem;

// How much of a file's beginning is looked at to tell a binary file.
constexpr qsizetype kBinarySniffSize = 8 * 1024;

// True for a file whose beginning (up to kBinarySniffSize bytes) holds a
// NUL byte and that is not read as UTF-16 (its first byte is neither 0xFF
// nor 0xFE, text_ops/text_file.h), whose text is full of NULs: compressed
// files, images, executables.
bool LooksBinary(QByteArrayView beginning);

// LooksBinary on the file at path, read as a run would open it. False when
// it cannot be opened or read: the run then reports why.
bool FileLooksBinary(FileSystem& files, const QString& path);

}  // namespace quillorn
