#include "platform/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <random>

#include "platform/failure.h"

namespace quillorn {
namespace {

constexpr int kMostLinksFollowed = 40;

QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return ".";
  if (slash == 0) return "/";
  return path.left(slash);
}

QByteArray NameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

struct Target {
  QByteArray path;
  std::optional<struct stat> existing;  // nothing when no file is there yet
};

// Follows symbolic links from path to the file they finally name, which need
// not exist yet.
Target FinalTarget(QByteArray path) {
  for (int hop = 0; hop < kMostLinksFollowed; ++hop) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
      if (errno == ENOENT) return {path, std::nullopt};
      ThrowErrno(errno);
    }
    if (!S_ISLNK(info.st_mode)) return {path, info};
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

// Creates a new, empty temporary file next to target. It is created with the
// permissions any new file gets (the kernel applies the umask).
int CreateTemporary(const QByteArray& target, QByteArray& temporary) {
  static std::mt19937_64 random(std::random_device{}());
  QByteArray name = NameOf(target);
  // Keep the temporary name within the 255-byte limit of a file name.
  if (name.size() > 200) name = "quillorn";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = FolderOf(target) + "/." + name + '.' + QByteArray::number(quint64(random()), 36);
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Gives the finished temporary file the permissions and owner of the file it
// replaces.
void SettleTemporary(int fd, const std::optional<struct stat>& existing) {
  if (!existing) return;
  if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
    [[maybe_unused]] const int ignored = ::fchown(fd, uid_t(-1), existing->st_gid);
  }
  if (::fchmod(fd, existing->st_mode & 07777 & ~(S_ISUID | S_ISGID)) != 0) ThrowErrno(errno);
  // Flushed before the rename: a crash then keeps the old content or the new.
  if (::fsync(fd) != 0) ThrowErrno(errno);
}

}  // namespace

void WriteFileAtomically(const QByteArray& native_path, QByteArrayView bytes) {
  const auto [target, existing] = FinalTarget(native_path);
  if (existing) RefuseUnwritable(target, *existing);

  QByteArray temporary;
  const int fd = CreateTemporary(target, temporary);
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
