#pragma once

#include <QString>
#include <QStringList>

namespace quillorn {

class FileSystem;

// The bare names of the files directly in folder that match the wildcard
// pattern ("*" any run, "?" one character, "*.*" every name) and are
// existing regular files, in the order the file system delivers them. A "/"
// is added to folder when it lacks one. Lets failures of the listing through.
QStringList GetFilesInFolder(FileSystem& files, const QString& folder, const QString& pattern);

// True when path (links followed) is an existing regular file: folders,
// missing paths, FIFOs, sockets and devices give false. Never fails.
bool IsExistingFile(FileSystem& files, const QString& path);

}  // namespace quillorn
