#include "platform/staged_output.h"

#include <unistd.h>

#include <cerrno>

#include "platform/commit_steps.h"
#include "platform/failure.h"
#include "platform/stat_status.h"

namespace quillorn {

void StagedDurability::makeDurable(quint64 mark, int fd, bool file_system_syncs_whole) {
  if (mark <= synced_) return;
  if (!file_system_syncs_whole) {
    if (::fsync(fd) != 0) ThrowErrno(errno);
    return;
  }
  // Everything noted so far was written before this sync begins.
  const quint64 covered = written_;
  if (::syncfs(fd) != 0) ThrowErrno(errno);
  quint64 synced = synced_;
  while (synced < covered && !synced_.compare_exchange_weak(synced, covered)) {
  }
}

LinuxStagedOutput::LinuxStagedOutput(std::unique_ptr<AtomicOutput> output,
                                     StagedDurability& durability,
                                     const std::atomic<const ExistingOutputCheck*>& check)
    : output_(std::move(output)), durability_(durability), check_(check) {
  if (output_->finishAhead()) mark_ = durability_.noteWritten();
}

std::optional<WriteOutcome> LinuxStagedOutput::place() {
  const OutputTarget& target = output_->target();
  const ExistingOutputCheck* check = check_;
  if (check && target.existing) check->check(StatusFrom(*target.existing));
  if (mark_) {
    durability_.makeDurable(*mark_, output_->temporaryFd(), target.folderSyncsWhole);
    ReachCommitStep(CommitStep::StagedDurable);
  }
  return output_->placeFinished();
}

}  // namespace quillorn
