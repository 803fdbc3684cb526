#include "batch/pending_sources.h"

#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/path_tests.h"

namespace quillorn {

qint64 PendingSources::add(int row, const QString& source) {
  const auto status = StatusOrNothing(files_, source);
  if (!status || !status->isRegularFile) return 0;
  lastRowListing_[{status->device, status->inode}] = row;
  return status->size;
}

void PendingSources::refuseIfListedAfter(int row, const QString& output) const {
  if (lastRowListing_.isEmpty() || checkedAtWrite_) return;
  if (const auto status = StatusOrNothing(files_, output)) refuseIfListedAfter(row, *status);
}

void PendingSources::refuseIfListedAfter(int row, const PathStatus& existing) const {
  const auto it = lastRowListing_.constFind({existing.device, existing.inode});
  if (it != lastRowListing_.constEnd() && it.value() > row)
    throw Failure(FailureKind::UnreadSourceNotReplaced);
}

}  // namespace quillorn
