#pragma once

#include <QString>

#include "batch/run_front_end.h"
#include "cli/command_line.h"

namespace quillorn {

// One file of a run from the command line, and the folder whose tree its
// output keeps below the output folder: the folder given whose scan found
// it, the current folder for a relative name from --files-from, nothing for
// a file given by name.
struct ListedSource {
  QString path;
  QString treeRoot;
};

// The folders between root and the file at path, as a relative path ("a/b");
// empty where the file lies straight in root, where path is not below root,
// or where the part between names "." or ".." (which could lead out of the
// output folder).
QString FoldersBelow(const QString& root, const QString& path);

// The folder a file lies in; "" for a file in the root folder.
QString FolderOf(const QString& path);

// Where the source's output goes under the command line's options: below the
// output folder at its path in its tree, straight in the output folder, or
// over the source itself.
OutputPlace PlaceOf(const ListedSource& source, const BatchOptions& options);

}  // namespace quillorn
