#include "platform/atomic_write.h"

#include <fcntl.h>
#include <linux/falloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <new>
#include <optional>

#include "platform/commit_steps.h"
#include "platform/content_hash.h"
#include "platform/failure.h"
#include "platform/file_attributes.h"
#include "platform/output_target.h"
#include "platform/temporary_file.h"
#include "platform/old_version.h"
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

[[noreturn]] void RefuseUnkeptOldVersion(const KeptOldVersion& old) {
  throw Failure(FailureKind::OldVersionNotKept,
                DescriptionOf(FailureKind::OldVersionNotKept) + QStringLiteral(": ") + old.reason());
}

// Keeps the old version of the target before anything replaces it; where no
// trash can, the rule says whether it may go all the same.
KeptOldVersion KeepOrRefuse(const OutputTarget& target, KeepingMethods methods,
                            const OldVersionPolicy& policy) {
  if (policy.runsOwn) return KeptOldVersion::NotKept(QString());
  KeptOldVersion old = KeepOldVersion(target, methods);
  if (!old.kept() && policy.rule == OldVersionRule::KeepOrRefuse) RefuseUnkeptOldVersion(old);
  return old;
}

// What a replaced output's old version became.
void NoteOldVersion(WriteOutcome& outcome, const KeptOldVersion& old, const OldVersionPolicy& policy) {
  outcome.kind = WriteOutcome::Kind::Replaced;
  if (policy.runsOwn) {
    outcome.oldVersion = WriteOutcome::OldVersion::RunsOwn;
  } else if (old.kept()) {
    outcome.oldVersion = WriteOutcome::OldVersion::InTrash;
    outcome.trashFile = PathFromNative(old.trashFile());
    outcome.trashInfo = PathFromNative(old.trashInfo());
  } else {
    outcome.oldVersion = WriteOutcome::OldVersion::Dropped;
  }
}

WrittenFile WrittenFileOf(const struct stat& info, quint64 hash) {
  return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
          qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec, hash};
}

// The file open as fd as the write left it; its identity stays unknown (all
// zero) where the system cannot tell it, which no later file matches.
struct stat StatusOf(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) info = {};
  return info;
}

// Writes over the target's own content, once a copy of the old content is
// in the trash: a process killed in the middle leaves it restorable. The
// room for the new content is reserved first, so a full disk refuses the
// write before a byte of the old content is changed; where nothing can be
// reserved, the write is refused with the folder's own error.
struct stat WriteInPlace(const OutputTarget& target, QByteArrayView bytes, int folder_error,
                         const OldVersionPolicy& policy, WriteOutcome& outcome) {
  UniqueFd fd(::openat(target.folder.get(), target.name.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) ThrowErrno(errno);
  KeptOldVersion old = KeepOrRefuse(target, KeepingMethods::CopyOnly, policy);
  ReachCommitStep(CommitStep::OldVersionKept);
  if (!bytes.isEmpty() && ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0) {
    const int error = errno;
    old.takeBack();
    ThrowErrno(IsOutOfRoom(error) ? error : folder_error);
  }
  const qsizetype first_half = bytes.size() / 2;
  WriteAll(fd.get(), bytes.first(first_half));
  ReachCommitStep(CommitStep::InPlaceWriteBegun);
  WriteAll(fd.get(), bytes.sliced(first_half));
  if (::ftruncate(fd.get(), off_t(bytes.size())) != 0) ThrowErrno(errno);
  NoteOldVersion(outcome, old, policy);
  return StatusOf(fd.get());
}

// Gives the finished temporary file the owner, permissions and attributes
// of the file it replaces, or the mode of a new output made from source.
// One that is to replace a file must then be flushed to disk before it
// takes the old file's place: a crash then keeps the old content or the new.
void SettleTemporary(const TemporaryFile& temporary, const OutputTarget& target,
                     SourcePermissions source) {
  const int fd = temporary.fd.get();
  if (!target.existing) {
    if (!temporary.finalMode) SettleNewOutput(fd, source);
    return;
  }
  // The old file's attributes are read through a descriptor of its own,
  // never through a link put in its place meanwhile.
  const UniqueFd old_file = OpenForComparing(target);
  TakeOverAttributes(fd, *target.existing, old_file.get());
}

// The file found at a path at two moments is the same one, neither written
// nor renamed, linked or chmod'ed in between.
bool SameFileUntouched(const struct stat& now, const struct stat& then) {
  return now.st_dev == then.st_dev && now.st_ino == then.st_ino && now.st_size == then.st_size &&
         now.st_mode == then.st_mode && now.st_mtim.tv_sec == then.st_mtim.tv_sec &&
         now.st_mtim.tv_nsec == then.st_mtim.tv_nsec && now.st_ctim.tv_sec == then.st_ctim.tv_sec &&
         now.st_ctim.tv_nsec == then.st_ctim.tv_nsec;
}

void PlaceNewOutput(const OutputTarget& target, TemporaryFile& temporary) {
  const int folder = target.folder.get();
  const int result = temporary.name.isEmpty()
                         ? LinkUnnamedFile(temporary.fd.get(), folder, target.name)
                         : ::renameat(folder, temporary.name.constData(), folder, target.name.constData());
  if (result != 0) ThrowErrno(errno);
  temporary.name.clear();
}

// Puts the whole new content in the old file's place, once the old one is
// kept in the trash (or may go): the path holds the whole old or the whole
// new content at every moment, and a process killed on the way leaves the
// old version in its place or in the trash, never under another name.
void ReplaceOutput(const OutputTarget& target, TemporaryFile& temporary,
                   const OldVersionPolicy& policy, WriteOutcome& outcome) {
  const int folder = target.folder.get();
  KeptOldVersion old = KeepOrRefuse(target, KeepingMethods::LinkOrCopy, policy);
  ReachCommitStep(CommitStep::OldVersionKept);
  try {
    NameTemporaryFile(temporary, folder, target.name);
    ReachCommitStep(CommitStep::NewContentNamed);
    if (::renameat(folder, temporary.name.constData(), folder, target.name.constData()) != 0)
      ThrowErrno(errno);
  } catch (const Failure&) {
    old.takeBack();
    throw;
  }
  temporary.name.clear();
  NoteOldVersion(outcome, old, policy);
}

}  // namespace

AtomicOutput::AtomicOutput(const QByteArray& native_path, SourcePermissions source,
                           OldVersionRule rule, RunOutputs* run)
    : AtomicOutput(FindOutputTarget(native_path), Comparison::AsWritten, source, rule, run) {}

AtomicOutput::AtomicOutput(OutputTarget target, Comparison comparison, SourcePermissions source,
                           OldVersionRule rule, RunOutputs* run)
    : target_(std::move(target)), source_(source), rule_(rule), run_(run) {
  if (!target_.heldFolder) RemoveStaleTemporariesOnce(target_.folder.get());
  if (target_.existing) {
    RefuseUnwritable(target_);
    if (comparison == Comparison::AsWritten) compared_ = OpenForComparing(target_);
  }
  // A new output's mode can be given at creation, sparing a chmod, unless
  // the folder hands its own ACL to new files: the mode is then set after.
  const bool final_mode_at_once = !target_.existing && target_.heldFolder && !target_.folderHasDefaultAcl;
  temporary_ = CreateTemporaryFile(target_.folder.get(), target_.name, TemporaryKind::UnnamedWherePossible,
                                   final_mode_at_once ? std::optional(NewOutputMode(source_))
                                                      : std::nullopt);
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
  hash_.add(piece);
  written_ += piece.size();
}

bool AtomicOutput::targetHoldsExactlyTheContent() {
  return compared_.valid() && written_ == target_.existing->st_size && AtEnd(compared_.get());
}

WriteOutcome AtomicOutput::commit() {
  if (committed_) return outcome_;
  if (targetHoldsExactlyTheContent()) {
    DiscardTemporaryFile(temporary_, target_.folder.get());
    committed_ = true;
    return outcome_;
  }
  if (folderError_ != 0) {
    const OldVersionPolicy policy = policyNow();
    WriteOutcome outcome;
    const struct stat written = WriteInPlace(target_, heldContent_, folderError_, policy, outcome);
    return finish(outcome, written);
  }
  SettleTemporary(temporary_, target_, source_);
  if (target_.existing && ::fsync(temporary_.fd.get()) != 0) ThrowErrno(errno);
  return place();
}

bool AtomicOutput::canFinishAhead() const {
  return folderError_ == 0 && temporary_.fd.valid() && temporary_.name.isEmpty();
}

bool AtomicOutput::finishAhead() {
  unchangedAhead_ = targetHoldsExactlyTheContent();
  compared_.reset();
  if (unchangedAhead_) return false;
  SettleTemporary(temporary_, target_, source_);
  return target_.existing.has_value();
}

std::optional<WriteOutcome> AtomicOutput::placeFinished() {
  if (committed_) return outcome_;
  if (target_.existing) {
    struct stat now {};
    if (::fstatat(target_.folder.get(), target_.name.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
        !SameFileUntouched(now, *target_.existing))
      return std::nullopt;
  }
  if (unchangedAhead_) {
    committed_ = true;
    return outcome_;
  }
  if (!target_.existing && LinkUnnamedFile(temporary_.fd.get(), target_.folder.get(), target_.name) != 0)
    return std::nullopt;  // something is there by now, or the folder went
  return place(/*linked=*/!target_.existing);
}

int AtomicOutput::temporaryFd() const { return temporary_.fd.get(); }

OldVersionPolicy AtomicOutput::policyNow() const {
  return {rule_, run_ && target_.existing && run_->wasWritten(*target_.existing)};
}

// Puts the settled temporary in the target's place.
WriteOutcome AtomicOutput::place(bool linked) {
  const OldVersionPolicy policy = policyNow();
  WriteOutcome outcome;
  if (target_.existing) {
    ReplaceOutput(target_, temporary_, policy, outcome);
  } else {
    if (!linked) PlaceNewOutput(target_, temporary_);
    temporary_.name.clear();
    outcome.kind = WriteOutcome::Kind::Created;
  }
  return finish(outcome, StatusOf(temporary_.fd.get()));
}

WriteOutcome AtomicOutput::finish(WriteOutcome outcome, const struct stat& written) {
  if (run_ && written.st_ino != 0) run_->noteWritten(written);
  outcome.written = WrittenFileOf(written, hash_.value());
  outcome_ = outcome;
  committed_ = true;
  return outcome_;
}

WriteOutcome WriteFileAtomically(const QByteArray& native_path, QByteArrayView bytes,
                                 SourcePermissions source, OldVersionRule rule, RunOutputs* run) {
  return WriteFileAtomically(FindOutputTarget(native_path), bytes, source, rule, run);
}

WriteOutcome WriteFileAtomically(OutputTarget target, QByteArrayView bytes, SourcePermissions source,
                                 OldVersionRule rule, RunOutputs* run) {
  // An output that already holds the bytes is left alone before anything is
  // created, so it stays untouched also where nothing could be created.
  if (target.existing) {
    RefuseUnwritable(target);
    if (HoldsExactly(target, bytes)) return WriteOutcome();
  }
  AtomicOutput output(std::move(target), AtomicOutput::Comparison::KnownToDiffer, source, rule, run);
  output.write(bytes);
  return output.commit();
}

}  // namespace quillorn
