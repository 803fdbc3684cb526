#include "platform/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "platform/failure.h"

namespace quillorn {
namespace {

constexpr int kMostLinksFollowed = 40;

mode_t ProcessUmask() {
  static const mode_t mask = [] {
    const mode_t old = ::umask(0);
    ::umask(old);
    return old;
  }();
  return mask;
}

QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return ".";
  if (slash == 0) return "/";
  return path.left(slash);
}

QByteArray NameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// Follows symbolic links from path to the file they finally name, which need
// not exist yet.
QByteArray FinalTarget(QByteArray path) {
  for (int hop = 0; hop < kMostLinksFollowed; ++hop) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
      if (errno == ENOENT) return path;
      ThrowErrno(errno);
    }
    if (!S_ISLNK(info.st_mode)) return path;
    char link[PATH_MAX];
    const ssize_t length = ::readlink(path.constData(), link, sizeof link);
    if (length < 0) ThrowErrno(errno);
    QByteArray target(link, length);
    path = target.startsWith('/') ? target : FolderOf(path) + '/' + target;
  }
  throw Failure(FailureKind::PathNotFound);
}

void RefuseUnwritable(const QByteArray& path, const struct stat& info) {
  if (S_ISDIR(info.st_mode)) throw Failure(FailureKind::PathFileAccessError);
  if (!S_ISREG(info.st_mode)) throw Failure(FailureKind::NotARegularFile);
  // root passes every access test, but a file with no write bit at all is
  // write-protected for everyone.
  const bool no_write_bit = (info.st_mode & 0222) == 0;
  if (no_write_bit || ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0)
    throw Failure(FailureKind::PermissionDenied);
}

void WriteAll(int fd, QByteArrayView bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
    if (wrote < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    done += wrote;
  }
}

void WriteInPlace(const QByteArray& path, QByteArrayView bytes) {
  const int fd = ::open(path.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno);
  try {
    WriteAll(fd, bytes);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) ThrowErrno(errno);
}

QByteArray TemporaryNameTemplate(const QByteArray& target) {
  QByteArray name = NameOf(target);
  // Keep the temporary name within the 255-byte limit of a file name.
  if (name.size() > 200) name = "quillorn";
  return FolderOf(target) + "/." + name + ".XXXXXX";
}

// Gives the finished temporary file the target's permissions (and owner)
// or, for a new file, the permissions a new file would get.
void SettleTemporary(int fd, const std::optional<struct stat>& existing) {
  if (!existing) {
    if (::fchmod(fd, 0666 & ~ProcessUmask()) != 0) ThrowErrno(errno);
    return;
  }
  if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
    [[maybe_unused]] const int ignored = ::fchown(fd, uid_t(-1), existing->st_gid);
  }
  if (::fchmod(fd, existing->st_mode & 07777 & ~(S_ISUID | S_ISGID)) != 0) ThrowErrno(errno);
  // Flushed before the rename: a crash then keeps the old content or the new.
  if (::fsync(fd) != 0) ThrowErrno(errno);
}

}  // namespace

void WriteFileAtomically(const QByteArray& native_path, QByteArrayView bytes) {
  const QByteArray target = FinalTarget(native_path);
  std::optional<struct stat> existing;
  struct stat info {};
  if (::stat(target.constData(), &info) == 0) {
    RefuseUnwritable(target, info);
    existing = info;
  } else if (errno != ENOENT) {
    ThrowErrno(errno);
  }

  QByteArray temporary = TemporaryNameTemplate(target);
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (existing && (error == EACCES || error == EPERM)) return WriteInPlace(target, bytes);
    if (!existing && error == ENOENT) throw Failure(FailureKind::PathNotFound);
    ThrowErrno(error);
  }
  try {
    WriteAll(fd, bytes);
    SettleTemporary(fd, existing);
  } catch (...) {
    ::close(fd);
    ::unlink(temporary.constData());
    throw;
  }
  if (::close(fd) != 0 || ::rename(temporary.constData(), target.constData()) != 0) {
    const int error = errno;
    ::unlink(temporary.constData());
    ThrowErrno(error);
  }
}

}  // namespace quillorn
