#include "batch/pending_sources.h"

#include "platform/failure.h"
#include "platform/file_system.h"

namespace quillorn {

void PendingSources::add(const QString& source) {
  const auto status = files_.status(source);
  if (status && status->isRegularFile) ++pending_[{status->device, status->inode}];
}

void PendingSources::markRead(const QString& source) {
  if (pending_.isEmpty()) return;
  const auto status = files_.status(source);
  if (!status) return;
  const auto it = pending_.find({status->device, status->inode});
  if (it == pending_.end()) return;
  if (--it.value() == 0) pending_.erase(it);
}

void PendingSources::refuseIfPending(const QString& output) {
  if (pending_.isEmpty()) return;
  const auto status = files_.status(output);
  if (status && pending_.contains({status->device, status->inode}))
    throw Failure(FailureKind::UnreadSourceNotReplaced);
}

}  // namespace quillorn
