#pragma once

#include <QString>
#include <QStringList>

namespace quillorn {

// The program's arguments, program name first, each decoded without loss
// from its raw bytes (see PathFromNative): any name the file system holds
// survives, whatever the locale says.
QStringList ArgumentsFromNative(int argc, const char* const* argv);

// The current folder, decoded the same way; the empty text when it cannot
// be told (it was removed, or its path is too long).
QString CurrentFolder();

}  // namespace quillorn
