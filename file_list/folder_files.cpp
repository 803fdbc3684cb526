/*
 * Lists a folder's matching regular files through FileSystem::regularFilesMatching, which is
 * handed the folder with one trailing separator; GetFilesInFolder keeps only the names, moving
 * each out of the list it gets.
 */
#include "file_list/folder_files.h"

#include <utility>

#include "platform/file_system.h"
#include "platform/paths.h"

namespace quillorn {

QList<ListedFile> GetListedFilesInFolder(FileSystem& files, const QString& folder,
                                         const QString& pattern) {
  const QString prefix = folder.endsWith(kPathSeparator) ? folder : folder + kPathSeparator;
  return files.regularFilesMatching(prefix, pattern);
}

QStringList GetFilesInFolder(FileSystem& files, const QString& folder, const QString& pattern) {
  QStringList names;
  for (ListedFile& file : GetListedFilesInFolder(files, folder, pattern))
    names.append(std::move(file.name));
  return names;
}

}  // namespace quillorn
