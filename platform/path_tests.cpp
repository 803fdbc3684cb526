#include "platform/path_tests.h"

#include "platform/file_system.h"

namespace quillorn {

bool PathExists(FileSystem& files, const QString& path) { return files.status(path).has_value(); }

bool PathExistsOrFail(FileSystem& files, const QString& path) {
  return files.existingStatus(path).has_value();
}

bool FolderExistsOrFail(FileSystem& files, const QString& path) {
  const auto status = files.existingStatus(path);
  return status && status->isDirectory;
}

bool FolderExists(FileSystem& files, const QString& path) {
  const auto status = files.status(path);
  return status && status->isDirectory;
}

}  // namespace quillorn
