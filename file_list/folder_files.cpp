#include "file_list/folder_files.h"

#include <exception>

#include "platform/file_system.h"
#include "platform/paths.h"

namespace quillorn {

QStringList GetFilesInFolder(FileSystem& files, const QString& folder, const QString& pattern) {
  const QString prefix = folder.endsWith(kPathSeparator) ? folder : folder + kPathSeparator;
  QStringList names = files.fileNamesMatching(prefix, pattern);
  names.removeIf([&](const QString& name) { return !IsExistingFile(files, prefix + name); });
  return names;
}

bool IsExistingFile(FileSystem& files, const QString& path) {
  try {
    return files.isExistingFile(path);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace quillorn
