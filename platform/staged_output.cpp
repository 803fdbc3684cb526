/*
 * Makes outputs written ahead durable before they are placed. Each temporary finished ahead gets a
 * per-device mark when it is wrapped. Placing it runs any existing-output check first, then makes
 * it durable. StagedDurability records how far a whole-file-system sync has reached, so marks
 * below that point need no further sync.
 */
#include "platform/staged_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/commit_steps.h"
#include "platform/failure.h"
#include "platform/stat_status.h"

namespace quillorn {

quint64 StagedDurability::noteWritten(quint64 device) {
  const std::lock_guard lock(mutex_);
  return ++byDevice_[device].written;
}

void StagedDurability::makeDurable(quint64 device, quint64 mark, int fd, bool file_system_syncs_whole) {
  quint64 covered = 0;
  {
    const std::lock_guard lock(mutex_);
    const Marks& marks = byDevice_[device];
    // An earlier syncfs already covered this mark; for example, mark 3 with synced 5 returns at
    // once.
    if (mark <= marks.synced) return;
    // Everything noted so far was written before the sync below begins.
    covered = marks.written;
  }
  if (!file_system_syncs_whole) {
    // An fsync covers only this file, so synced is left as it was.
    if (::fsync(fd) != 0) ThrowErrno(errno);
    return;
  }
  if (::syncfs(fd) != 0) ThrowErrno(errno);
  const std::lock_guard lock(mutex_);
  Marks& marks = byDevice_[device];
  // max keeps synced from moving back when two syncs end out of order.
  marks.synced = std::max(marks.synced, covered);
}

LinuxStagedOutput::LinuxStagedOutput(std::unique_ptr<AtomicOutput> output,
                                     StagedDurability& durability,
                                     const std::atomic<const ExistingOutputCheck*>& check)
    : output_(std::move(output)), durability_(durability), check_(check) {
  if (output_->finishAhead()) mark_ = durability_.noteWritten(output_->target().existing->st_dev);
}

std::optional<WriteOutcome> LinuxStagedOutput::place() {
  const OutputTarget& target = output_->target();
  const ExistingOutputCheck* check = check_;
  if (check && target.existing) check->check(StatusFrom(*target.existing));
  if (mark_) {
    durability_.makeDurable(target.existing->st_dev, *mark_, output_->temporaryFd(), target.folderSyncsWhole);
    ReachCommitStep(CommitStep::StagedDurable);
  }
  return output_->placeFinished();
}

}  // namespace quillorn
