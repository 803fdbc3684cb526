#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/file_system.h"

namespace quillorn {

// The bare names of the files directly in folder that match the wildcard
// pattern ("*" any run, "?" one character, "*.*" every name) and are
// existing regular files, in the order the file system delivers them. A "/"
// is added to folder when it lacks one. Lets failures of the listing through.
QStringList GetFilesInFolder(FileSystem& files, const QString& folder, const QString& pattern);

// The same files, each with its kind wherever the listing yields it at no
// further cost.
QList<ListedFile> GetListedFilesInFolder(FileSystem& files, const QString& folder,
                                         const QString& pattern);

}  // namespace quillorn
