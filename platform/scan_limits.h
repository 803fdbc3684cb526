#pragma once

#include <QString>

namespace quillorn {

// The longest path the operating system accepts, in bytes of the code page,
// counting the closing NUL (PATH_MAX). A folder path is only examined by the
// folder scan when it is shorter than this; a single name (at most 255
// bytes) always fits.
inline constexpr qsizetype kPathLimitBytes = 4096;

// True when path, in the code page, is shorter than kPathLimitBytes.
bool FitsPathLimit(const QString& path);

// True for the root of the file tree: a path of one or more "/" only. A scan
// of "/" works on "//", which names the root as well.
bool IsRootFolder(const QString& path);

}  // namespace quillorn
