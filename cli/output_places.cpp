#include "cli/output_places.h"

#include <QStringList>

#include "file_list/path_rules.h"
#include "platform/paths.h"

namespace quillorn {

QString FoldersBelow(const QString& root, const QString& path) {
  if (root.isEmpty()) return QString();
  // The scan joins a folder and a name and cleans the result; the root,
  // cleaned the same way, is then the path's own beginning.
  QString start = NormalizePath(root.endsWith(kPathSeparator) ? root : root + kPathSeparator);
  if (!path.startsWith(start)) return QString();
  const QString rest = path.mid(start.size());
  QStringList folders = rest.split(kPathSeparator, Qt::SkipEmptyParts);
  if (folders.isEmpty()) return QString();
  folders.removeLast();  // the file's own name
  for (const QString& name : std::as_const(folders))
    if (name == QStringLiteral(".") || name == QStringLiteral("..")) return QString();
  return folders.join(kPathSeparator);
}

QString FolderOf(const QString& path) { return path.left(path.lastIndexOf(kPathSeparator)); }

OutputPlace PlaceOf(const ListedSource& source, const BatchOptions& options) {
  switch (options.layout) {
    case BatchOptions::Layout::InPlace: return {FolderOf(source.path), QString(), true};
    case BatchOptions::Layout::Flat:
      return {options.outputFolder, QString(), options.keepExtension};
    case BatchOptions::Layout::Tree:
      return {options.outputFolder, FoldersBelow(source.treeRoot, source.path),
              options.keepExtension};
  }
  return {options.outputFolder, QString(), options.keepExtension};
}

}  // namespace quillorn
