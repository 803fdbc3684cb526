#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QtGlobal>
#include <cstring>
#include <mutex>
#include <set>
#include <tuple>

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
// A folder is known by its device, inode and birth time: an inode number
// alone comes back for a new folder once an old one is removed.
bool FirstVisit(int folder_fd) {
  static std::mutex guard;
  static std::set<std::tuple<quint64, quint64, qint64, quint32>> visited;
  struct statx info {};
  if (::statx(folder_fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &info) != 0) return false;
  const bool born = info.stx_mask & STATX_BTIME;
  const auto key = std::make_tuple(quint64(makedev(info.stx_dev_major, info.stx_dev_minor)),
                                   quint64(info.stx_ino), born ? qint64(info.stx_btime.tv_sec) : 0,
                                   born ? quint32(info.stx_btime.tv_nsec) : 0);
  const std::lock_guard lock(guard);
  return visited.insert(key).second;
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
