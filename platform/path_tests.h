#pragma once

#include <QString>
#include <optional>

#include "platform/file_system.h"

namespace quillorn {

// The path's status (links followed), or nothing both when nothing is
// there and when the path cannot be examined. Never fails.
std::optional<PathStatus> StatusOrNothing(FileSystem& files, const QString& path);

// True when the path (file or folder, links followed) can be stat'ed.
// Never fails.
bool PathExists(FileSystem& files, const QString& path);

// True when the path can be stat'ed and is a folder. Never fails.
bool FolderExists(FileSystem& files, const QString& path);

// The same tests where a path that cannot be reached must not pass for a
// missing one: false only when nothing is there; a folder on the way that
// may not be entered, a link loop or an I/O error throws its Failure.
bool PathExistsOrFail(FileSystem& files, const QString& path);
bool FolderExistsOrFail(FileSystem& files, const QString& path);

}  // namespace quillorn
