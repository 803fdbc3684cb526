#include "file_list/add_files.h"

#include "file_list/path_rules.h"
#include "platform/paths.h"

namespace quillorn {
namespace {

// A chosen file split the way a multiple choice reports it: the folder
// without a final separator (the root keeps its own), and the bare name.
struct FolderAndName {
  QString folder;
  QString name;
};

FolderAndName SplitChosenPath(const QString& path) {
  const qsizetype slash = path.lastIndexOf(kPathSeparator);
  if (slash < 0) return {QString(), path};
  return {slash == 0 ? kRootFolder : path.left(slash), path.mid(slash + 1)};
}

}  // namespace

qsizetype ChosenFilesResultLength(const QStringList& paths) {
  if (paths.isEmpty()) return 0;
  if (paths.size() == 1) return paths.front().size();
  qsizetype length = SplitChosenPath(paths.front()).folder.size();
  for (const QString& path : paths) length += 1 + SplitChosenPath(path).name.size();
  return length;
}

bool IsTooManyChosenFiles(const QStringList& paths) {
  return ChosenFilesResultLength(paths) > kChosenFilesResultLimit;
}

QStringList RowsOfChosenFiles(const QStringList& paths) {
  if (paths.size() == 1) return paths;
  QStringList rows;
  rows.reserve(paths.size());
  for (const QString& path : paths) {
    const FolderAndName parts = SplitChosenPath(path);
    rows.append(NormalizePath(parts.folder + kPathSeparator + parts.name));
  }
  return rows;
}

}  // namespace quillorn
