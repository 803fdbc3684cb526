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
#include <algorithm>
#include <new>
#include <optional>

#include "platform/failure.h"
#include "platform/file_attributes.h"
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

// The largest single write(): one huge write is much slower than the same
// bytes in pieces, and a piece this size already runs at disk speed.
constexpr qsizetype kLargestWrite = 128 * 1024;

UniqueFd OpenForComparing(const OutputTarget& target) {
  return UniqueFd(::openat(target.folder.get(), target.name.constData(),
                           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

// Reads up to wanted bytes; fewer only at the end. -1 on an error.
qsizetype ReadUpTo(int fd, char* buffer, qsizetype wanted) {
  qsizetype done = 0;
  while (done < wanted) {
    const ssize_t got = ::read(fd, buffer + done, size_t(wanted - done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += got;
  }
  return done;
}

// True when the file open as fd continues with exactly bytes.
bool ContinuesWith(int fd, QByteArrayView bytes) {
  char buffer[65536];
  for (qsizetype done = 0; done < bytes.size();) {
    const qsizetype wanted = std::min<qsizetype>(sizeof buffer, bytes.size() - done);
    if (ReadUpTo(fd, buffer, wanted) != wanted) return false;
    if (std::memcmp(buffer, bytes.data() + done, size_t(wanted)) != 0) return false;
    done += wanted;
  }
  return true;
}

bool AtEnd(int fd) {
  char byte;
  return ReadUpTo(fd, &byte, 1) == 0;
}

// True when the existing target holds exactly bytes. A target that cannot
// be read is taken as different.
bool HoldsExactly(const OutputTarget& target, QByteArrayView bytes) {
  if (target.existing->st_size != bytes.size()) return false;
  const UniqueFd fd = OpenForComparing(target);
  return fd.valid() && ContinuesWith(fd.get(), bytes) && AtEnd(fd.get());
}

void WriteAll(int fd, QByteArrayView bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const size_t wanted = size_t(std::min(kLargestWrite, bytes.size() - done));
    const ssize_t wrote = ::write(fd, bytes.data() + done, wanted);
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

// Gives the finished temporary file the owner, permissions and attributes
// of the file it replaces, or the mode of a new output made from source.
void SettleTemporary(int fd, const OutputTarget& target, SourcePermissions source) {
  if (!target.existing) return SettleNewOutput(fd, source);
  // The old file's attributes are read through a descriptor of its own,
  // never through a link put in its place meanwhile.
  const UniqueFd old_file = OpenForComparing(target);
  TakeOverAttributes(fd, *target.existing, old_file.get());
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
  // The trash's record first: a process killed while it is written leaves
  // the temporary still unnamed, so nothing in the output's folder.
  std::optional<TrashSlot> slot =
      ReserveTrashSlot(target.existing->st_dev, AbsolutePathOf(target), QDateTime::currentDateTime());
  try {
    NameTemporaryFile(temporary, folder, target.name);
  } catch (const Failure&) {
    if (slot) slot->cancel();
    throw;
  }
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

AtomicOutput::AtomicOutput(const QByteArray& native_path, SourcePermissions source)
    : AtomicOutput(FindOutputTarget(native_path), Comparison::AsWritten, source) {}

AtomicOutput::AtomicOutput(OutputTarget target, Comparison comparison, SourcePermissions source)
    : target_(std::move(target)), source_(source) {
  if (target_.existing) {
    RefuseUnwritable(target_);
    if (comparison == Comparison::AsWritten) compared_ = OpenForComparing(target_);
  }
  temporary_ = CreateTemporaryFile(target_.folder.get(), target_.name);
  if (temporary_.fd.valid()) return;
  const int error = errno;
  if (target_.existing && (error == EACCES || error == EPERM)) {
    folderError_ = error;
    return;
  }
  if (!target_.existing && error == ENOENT) throw Failure(FailureKind::PathNotFound);
  ThrowErrno(error);
}

AtomicOutput::~AtomicOutput() {
  if (!committed_) DiscardTemporaryFile(temporary_, target_.folder.get());
}

void AtomicOutput::compareWithTarget(QByteArrayView piece) {
  if (!compared_.valid()) return;
  if (written_ + piece.size() > target_.existing->st_size || !ContinuesWith(compared_.get(), piece))
    compared_.reset();
}

void AtomicOutput::write(QByteArrayView piece) {
  compareWithTarget(piece);
  if (folderError_ != 0) {
    try {
      heldContent_.append(piece);
    } catch (const std::bad_alloc&) {
      throw Failure(FailureKind::OutOfMemory);
    }
  } else {
    WriteAll(temporary_.fd.get(), piece);
  }
  written_ += piece.size();
}

bool AtomicOutput::targetHoldsExactlyTheContent() {
  return compared_.valid() && written_ == target_.existing->st_size && AtEnd(compared_.get());
}

void AtomicOutput::commit() {
  if (committed_) return;
  if (targetHoldsExactlyTheContent()) {
    DiscardTemporaryFile(temporary_, target_.folder.get());
    committed_ = true;
    return;
  }
  if (folderError_ != 0) {
    WriteInPlace(target_, heldContent_, folderError_);
  } else {
    SettleTemporary(temporary_.fd.get(), target_, source_);
    if (target_.existing)
      ReplaceOutput(target_, temporary_);
    else
      PlaceNewOutput(target_, temporary_);
  }
  committed_ = true;
}

void WriteFileAtomically(const QByteArray& native_path, QByteArrayView bytes,
                         SourcePermissions source) {
  // An output that already holds the bytes is left alone before anything is
  // created, so it stays untouched also where nothing could be created.
  OutputTarget target = FindOutputTarget(native_path);
  if (target.existing) {
    RefuseUnwritable(target);
    if (HoldsExactly(target, bytes)) return;
  }
  AtomicOutput output(std::move(target), AtomicOutput::Comparison::KnownToDiffer, source);
  output.write(bytes);
  output.commit();
}

}  // namespace quillorn
