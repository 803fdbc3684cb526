#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include "platform/temporary_file.h"
#include "platform/unique_fd.h"

namespace quillorn {
namespace {

bool IsTemporaryName(const char* name) {
  return std::strncmp(name, kTemporaryPrefix, sizeof kTemporaryPrefix - 1) == 0;
}

// A temporary is stale when it is the user's own regular file and its lock
// can be taken: whoever wrote it holds the lock while the file is open.
// It is removed only while it is still the very file that was checked.
void RemoveIfStale(int folder, const char* name) {
  const UniqueFd fd(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat opened {};
  if (!fd.valid() || ::fstat(fd.get(), &opened) != 0) return;
  if (!S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid()) return;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;
  struct stat named {};
  if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) ::unlinkat(folder, name, 0);
}

// Whether the folder was cleaned before in this process; notes it as done.
bool FirstVisit(int folder_fd) {
  static std::mutex guard;
  static std::set<std::pair<dev_t, ino_t>> visited;
  struct stat info {};
  if (::fstat(folder_fd, &info) != 0) return false;
  const std::lock_guard lock(guard);
  return visited.insert({info.st_dev, info.st_ino}).second;
}

}  // namespace

void RemoveStaleTemporariesOnce(int folder_fd) {
  if (!FirstVisit(folder_fd)) return;
  const int listed = ::openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* folder = ::fdopendir(listed);
  if (!folder) {
    ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(folder)) {
    if (IsTemporaryName(entry->d_name)) RemoveIfStale(listed, entry->d_name);
  }
  ::closedir(folder);
}

}  // namespace quillorn
