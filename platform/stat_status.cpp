/*
 * Turns a stat result into PathStatus: the file's type flags, size, identity, permission bits, and
 * its modification and change times in nanoseconds.
 */
#include "platform/stat_status.h"

namespace quillorn {
namespace {

qint64 Nanoseconds(const struct timespec& time) {
  return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

PathStatus StatusFrom(const struct stat& info) {
  PathStatus status;
  status.isDirectory = S_ISDIR(info.st_mode);
  status.isRegularFile = S_ISREG(info.st_mode);
  status.size = info.st_size;
  status.device = info.st_dev;
  status.inode = info.st_ino;
  // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type.
  status.permissions = info.st_mode & 07777;
  status.modified = Nanoseconds(info.st_mtim);
  status.changed = Nanoseconds(info.st_ctim);
  return status;
}

}  // namespace quillorn
