/*
 * Answers whether a path exists, or is a folder, through FileSystem::status. The plain tests treat
 * any Failure as absence, while the OrFail tests let a Failure reach the caller and return false
 * only when status gives nothing.
 */
#include "platform/path_tests.h"

#include "platform/failure.h"

namespace quillorn {

std::optional<PathStatus> StatusOrNothing(FileSystem& files, const QString& path) {
  try {
    return files.status(path);
  } catch (const Failure&) {
    return std::nullopt;
  }
}

bool PathExists(FileSystem& files, const QString& path) {
  return StatusOrNothing(files, path).has_value();
}

bool FolderExists(FileSystem& files, const QString& path) {
  const auto status = StatusOrNothing(files, path);
  return status && status->isDirectory;
}

bool PathExistsOrFail(FileSystem& files, const QString& path) {
  return files.status(path).has_value();
}

bool FolderExistsOrFail(FileSystem& files, const QString& path) {
  const auto status = files.status(path);
  return status && status->isDirectory;
}

}  // namespace quillorn
