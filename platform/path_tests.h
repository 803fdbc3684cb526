#pragma once

#include <QString>

namespace quillorn {

class FileSystem;

// True when the path (file or folder, links followed) can be stat'ed.
// Never fails.
bool PathExists(FileSystem& files, const QString& path);

// True when the path can be stat'ed and is a folder. Never fails.
bool FolderExists(FileSystem& files, const QString& path);

}  // namespace quillorn
