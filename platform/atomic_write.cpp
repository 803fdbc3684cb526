#include "platform/atomic_write.h"

#include <fcntl.h>
#include <linux/falloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/failure.h"
#include "platform/output_target.h"
#include "platform/temporary_file.h"
#include "platform/trash.h"
#include "platform/unique_fd.h"

namespace quillorn {
namespace {

void RefuseUnwritable(const OutputTarget& target) {
  const struct stat& info = *target.existing;
  if (S_ISDIR(info.st_mode)) throw Failure(FailureKind::PathFileAccessError);
  if (!S_ISREG(info.st_mode)) throw Failure(FailureKind::NotARegularFile);
  // root passes every access test, but a file with no write bit at all is
  // write-protected for everyone.
  const bool no_write_bit = (info.st_mode & 0222) == 0;
  if (no_write_bit ||
      ::faccessat(target.folder.get(), target.name.constData(), W_OK, AT_EACCESS) != 0)
    throw Failure(FailureKind::PermissionDenied);
}

// True when the existing target holds exactly bytes. A target that cannot
// be read is taken as different.
bool HoldsExactly(const OutputTarget& target, QByteArrayView bytes) {
  if (target.existing->st_size != bytes.size()) return false;
  UniqueFd fd(::openat(target.folder.get(), target.name.constData(),
                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return false;
  char buffer[65536];
  qsizetype done = 0;
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 || done + got > bytes.size()) return false;
    if (got == 0) return done == bytes.size();
    if (std::memcmp(buffer, bytes.data() + done, size_t(got)) != 0) return false;
    done += got;
  }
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

bool IsOutOfRoom(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// Writes over the target's own content. The room for the new content is
// reserved first, so a full disk refuses the write before a byte of the old
// content is changed; where nothing can be reserved, the write is refused
// with the folder's own error.
void WriteInPlace(const OutputTarget& target, QByteArrayView bytes, int folder_error) {
  UniqueFd fd(::openat(target.folder.get(), target.name.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) ThrowErrno(errno);
  if (!bytes.isEmpty() && ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0)
    ThrowErrno(IsOutOfRoom(errno) ? errno : folder_error);
  WriteAll(fd.get(), bytes);
  if (::ftruncate(fd.get(), off_t(bytes.size())) != 0) ThrowErrno(errno);
}

// Gives the finished temporary file the permissions and owner of the file it
// replaces, or those of any new file.
void SettleTemporary(int fd, const std::optional<struct stat>& existing) {
  if (!existing) {
    if (::fchmod(fd, NewFileMode()) != 0) ThrowErrno(errno);
    return;
  }
  if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
    [[maybe_unused]] const int ignored = ::fchown(fd, uid_t(-1), existing->st_gid);
  }
  if (::fchmod(fd, existing->st_mode & 07777 & ~(S_ISUID | S_ISGID)) != 0) ThrowErrno(errno);
  // Flushed before it takes the old file's place: a crash then keeps the old
  // content or the new.
  if (::fsync(fd) != 0) ThrowErrno(errno);
}

void PlaceNewOutput(const OutputTarget& target, TemporaryFile& temporary) {
  const int folder = target.folder.get();
  const int result = temporary.name.isEmpty()
                         ? LinkUnnamedFile(temporary.fd.get(), folder, target.name)
                         : ::renameat(folder, temporary.name.constData(), folder, target.name.constData());
  if (result != 0) ThrowErrno(errno);
  temporary.name.clear();
}

// The absolute path of the target, as the trash records it.
QByteArray AbsolutePathOf(const OutputTarget& target) {
  char proc_path[64];
  std::snprintf(proc_path, sizeof proc_path, "/proc/self/fd/%d", target.folder.get());
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink(proc_path, buffer, sizeof buffer);
  const QByteArray folder = length > 0 ? QByteArray(buffer, length) : target.folderPath;
  return (folder.endsWith('/') ? folder : folder + '/') + target.name;
}

// Moves what the temporary name now holds (the old content) into the trash;
// where it cannot go there, it is dropped.
void MoveToTrash(const OutputTarget& target, TemporaryFile& temporary, TrashSlot& slot) {
  const int folder = target.folder.get();
  int result = ::renameat2(folder, temporary.name.constData(), slot.filesFolder(),
                           slot.name().constData(), RENAME_NOREPLACE);
  if (result != 0 && errno == EINVAL)
    result = ::renameat(folder, temporary.name.constData(), slot.filesFolder(), slot.name().constData());
  if (result == 0) {
    temporary.name.clear();
  } else {
    slot.cancel();
    DiscardTemporaryFile(temporary, folder);
  }
}

// Puts the whole new content in the old file's place. With a trash, the two
// are swapped in one step and the old one then moved to the trash;
// otherwise the new one is renamed over the old one.
void ReplaceOutput(const OutputTarget& target, TemporaryFile& temporary) {
  const int folder = target.folder.get();
  NameTemporaryFile(temporary, folder, target.name);
  std::optional<TrashSlot> slot =
      ReserveTrashSlot(target.existing->st_dev, AbsolutePathOf(target), QDateTime::currentDateTime());
  if (slot) {
    if (::renameat2(folder, temporary.name.constData(), folder, target.name.constData(),
                    RENAME_EXCHANGE) == 0)
      return MoveToTrash(target, temporary, *slot);
    slot->cancel();
  }
  if (::renameat(folder, temporary.name.constData(), folder, target.name.constData()) != 0)
    ThrowErrno(errno);
  temporary.name.clear();
}

}  // namespace

void WriteFileAtomically(const QByteArray& native_path, QByteArrayView bytes) {
  const OutputTarget target = FindOutputTarget(native_path);
  if (target.existing) {
    RefuseUnwritable(target);
    if (HoldsExactly(target, bytes)) return;
  }

  TemporaryFile temporary = CreateTemporaryFile(target.folder.get(), target.name);
  if (!temporary.fd.valid()) {
    const int error = errno;
    if (target.existing && (error == EACCES || error == EPERM))
      return WriteInPlace(target, bytes, error);
    if (!target.existing && error == ENOENT) throw Failure(FailureKind::PathNotFound);
    ThrowErrno(error);
  }
  try {
    WriteAll(temporary.fd.get(), bytes);
    SettleTemporary(temporary.fd.get(), target.existing);
    if (target.existing)
      ReplaceOutput(target, temporary);
    else
      PlaceNewOutput(target, temporary);
  } catch (...) {
    DiscardTemporaryFile(temporary, target.folder.get());
    throw;
  }
}

}  // namespace quillorn
