#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

#include "platform/content_hash.h"
#include "platform/file_system.h"
#include "platform/output_target.h"
#include "platform/run_outputs.h"
#include "platform/temporary_file.h"

namespace quillorn {

// Replaces the file at native_path by bytes so that a failure never leaves a
// truncated file: the bytes go to a temporary file in the same folder (mode
// 0600, and without a name where the file system allows it), which takes
// the target's place only once it is whole. Only the file name counts
// against the path limit: everything is done relative to the folder.
//
// - A symbolic link, at the end of the path or on the way, is followed only
//   where the kernel's protected_symlinks rule would follow it: a link in a
//   sticky folder writable by everyone is followed only when it belongs to
//   the user running the program or to the folder's owner. Any other link
//   is refused (LinkNotFollowed) and left alone (platform/output_target.h).
// - An existing target that already holds exactly bytes is not touched.
// - A new target gets the mode of an output made from source
//   (platform/file_attributes.h): no one its source is closed to may open
//   it.
// - An existing target keeps its permission bits (setuid and setgid dropped)
//   and, where allowed, its owner and group, its extended attributes and
//   its ACL (platform/file_attributes.h); it is flushed to disk before it
//   takes the old file's place. Its old version is first kept in a trash
//   (platform/old_version.h); where no trash can keep it, rule says whether
//   it is replaced all the same or refused (OldVersionNotKept). The
//   target's path holds the whole old or the whole new content at every
//   moment.
// - An existing target without write permission is refused, also for root.
// - Where the folder allows no new file but the target is writable, the
//   target is written in place once the room for the new content is
//   reserved; where it cannot be reserved the write is refused. A copy of
//   the old content goes to the trash first, by the same rule.
// Throws Failure; afterwards the old target is untouched and no temporary
// file is left.
WriteOutcome WriteFileAtomically(const QByteArray& native_path, QByteArrayView bytes,
                         SourcePermissions source = std::nullopt,
                         OldVersionRule rule = OldVersionRule::KeepOrRefuse,
                         RunOutputs* run = nullptr);
// The same for a target already found.
WriteOutcome WriteFileAtomically(OutputTarget target, QByteArrayView bytes, SourcePermissions source,
                                 OldVersionRule rule, RunOutputs* run);

// The same replacement with the content written piece by piece, so that an
// output of any size needs no more memory than one piece. Opening resolves
// the target and creates the temporary file; every piece goes to the disk
// in writes of bounded size and is compared with the existing target on the
// way, so that a target found identical at commit is left untouched, time
// stamps included. An AtomicOutput dropped without commit leaves no trace.
//
// Where the folder allows no new file, the content is held in memory until
// commit and then written in place as above: the target may be the very
// file the content is being read from, which must not change before the
// content is whole.
// What becomes of the old version of an output about to be replaced.
struct OldVersionPolicy {
  OldVersionRule rule;
  // The old output is the run's own fresh result: nothing to keep.
  bool runsOwn;
};

class AtomicOutput : public OutputStream {
 public:
  // Throws Failure.
  // run, where given, notes the output as the run's and tells whether the
  // old one is the run's own.
  explicit AtomicOutput(const QByteArray& native_path, SourcePermissions source = std::nullopt,
                        OldVersionRule rule = OldVersionRule::KeepOrRefuse, RunOutputs* run = nullptr);
  // For a target already resolved and already known to hold something else
  // than the content to come. Throws Failure.
  enum class Comparison { AsWritten, KnownToDiffer };
  AtomicOutput(OutputTarget target, Comparison comparison, SourcePermissions source,
               OldVersionRule rule, RunOutputs* run);
  ~AtomicOutput() override;
  AtomicOutput(const AtomicOutput&) = delete;
  AtomicOutput& operator=(const AtomicOutput&) = delete;

  void write(QByteArrayView piece) override;
  WriteOutcome commit() override;

  // The commit in two halves, for an output written ahead of its turn.
  // Whether the content can wait in its temporary: an unnamed one, in a
  // folder that takes new files.
  bool canFinishAhead() const;
  // Everything that touches nothing at the target's path: the comparison
  // with the target found, and the attributes the temporary takes over.
  // True when the temporary must then be made durable (by its own fsync
  // or by a sync of its whole file system) before placeFinished().
  bool finishAhead();
  // Puts the content in place, where the target's path still holds what
  // was found there (nothing, or the very same file untouched); nothing
  // where it does not, and then nothing has changed. Throws Failure.
  std::optional<WriteOutcome> placeFinished();
  int temporaryFd() const;
  bool replacesAFile() const { return target_.existing.has_value(); }
  const OutputTarget& target() const { return target_; }

 private:
  void compareWithTarget(QByteArrayView piece);
  bool targetHoldsExactlyTheContent();
  OldVersionPolicy policyNow() const;
  WriteOutcome place(bool linked = false);
  WriteOutcome finish(WriteOutcome outcome, const struct stat& written);

  OutputTarget target_;
  SourcePermissions source_;  // for a new target's mode
  OldVersionRule rule_;
  RunOutputs* run_;
  TemporaryFile temporary_;
  int folderError_ = 0;     // why the folder took no temporary file; 0 when it did
  QByteArray heldContent_;  // the content, while it is to be written in place
  UniqueFd compared_;       // the existing target, read alongside while it matches
  qint64 written_ = 0;
  ContentHash hash_;        // of the content written so far
  WriteOutcome outcome_;
  bool committed_ = false;
  bool unchangedAhead_ = false;  // finishAhead() found the target holding the content
};

}  // namespace quillorn
