#include "platform/file_attributes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/extended_attributes.h"
#include "platform/failure.h"
#include "platform/temporary_file.h"

namespace quillorn {
namespace {

// ENOTSUP is EOPNOTSUPP on Linux.
bool KeepsNoModes(int error) { return error == ENOSYS || error == EOPNOTSUPP; }

void SetMode(int fd, mode_t mode) {
  if (::fchmod(fd, mode) != 0 && !KeepsNoModes(errno)) ThrowErrno(errno);
}

// Only root may give a file away; anyone else keeps at least the old group
// where they belong to it.
void TakeOverOwner(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    [[maybe_unused]] const int ignored = ::fchown(fd, uid_t(-1), old.st_gid);
  }
}

}  // namespace

mode_t NewOutputMode(SourcePermissions source) {
  return source ? (mode_t(*source) & 0777) | S_IWUSR : 0666;
}

void SettleNewOutput(int fd, SourcePermissions source) { SetMode(fd, NewFileMode(NewOutputMode(source))); }

void TakeOverAttributes(int fd, const struct stat& old, int old_fd) {
  TakeOverOwner(fd, old);
  // Before the mode: setting a user.* attribute takes write permission,
  // which the old mode may not give the file's owner.
  if (old_fd >= 0) CopyExtendedAttributes(old_fd, fd);
  SetMode(fd, old.st_mode & 07777 & ~(S_ISUID | S_ISGID));
  // After it: a chmod rewrites an ACL's mask.
  if (old_fd >= 0) CopyAccessAcl(old_fd, fd);
}

}  // namespace quillorn
