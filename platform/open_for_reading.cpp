#include "platform/open_for_reading.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "platform/failure.h"
#include "platform/path_walk.h"

namespace quillorn {
namespace {

// O_NONBLOCK keeps a FIFO from blocking the open; callers refuse it after.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;

// The path opened in one call when no symbolic link lies on it, as for most
// paths: then there is no link to judge. -1 and errno otherwise.
int OpenWhereNoLinkLies(const QByteArray& native_path) {
  open_how how{};
  how.flags = kReadFlags;
  how.resolve = RESOLVE_NO_SYMLINKS;
  return int(::syscall(SYS_openat2, AT_FDCWD, native_path.constData(), &how, sizeof how));
}

// Whether an error of that one call leaves the path to be walked: a link
// lies on it (ELOOP), or the system has no openat2 or forbids it.
bool LeavesAWalk(int error) {
  return error == ELOOP || error == ENOSYS || error == EPERM || error == EINVAL;
}

}  // namespace

UniqueFd OpenForReading(const QByteArray& native_path) {
  UniqueFd fd(OpenWhereNoLinkLies(native_path));
  if (fd.valid()) return fd;
  if (!LeavesAWalk(errno)) ThrowErrno(errno);
  // Every link on the way has been judged by the walk; the name it ends on
  // is opened without following a link that may have replaced it since.
  const WalkedPath walked = WalkPath(native_path);
  if (!walked.existing) ThrowErrno(ENOENT);
  UniqueFd opened(::openat(walked.folder.get(), walked.name.constData(), kReadFlags | O_NOFOLLOW));
  if (!opened.valid()) ThrowErrno(errno);
  return opened;
}

}  // namespace quillorn
