/*
 * Keeps a row from overwriting a file that a later row still has to read: listed sources are
 * identified by device and inode on the first check, and such a write throws
 * UnreadSourceNotReplaced.
 */
#include "batch/pending_sources.h"

#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/path_tests.h"

namespace quillorn {

void PendingSources::add(int row, const QString& source) { listed_.emplace_back(row, source); }

// A source that cannot be examined now is read, or skipped, in its turn.
void PendingSources::identifySources() const {
  for (const auto& [row, source] : listed_) {
    const auto status = StatusOrNothing(files_, source);
    // A later entry for the same file replaces an earlier one, so each file maps to the last row
    // listing it; only regular files count.
    if (status && status->isRegularFile) lastRowListing_[{status->device, status->inode}] = row;
  }
}

void PendingSources::refuseIfListedAfter(int row, const QString& output) const {
  if (listed_.empty() || checkedAtWrite_) return;
  // An output that cannot be examined, such as one not yet there, is not checked.
  if (const auto status = StatusOrNothing(files_, output)) refuseIfListedAfter(row, *status);
}

void PendingSources::refuseIfListedAfter(int row, const PathStatus& existing) const {
  // Sources are identified once, at the first check, even when checks come from several threads.
  std::call_once(identified_, [this] { identifySources(); });
  const auto it = lastRowListing_.constFind({existing.device, existing.inode});
  // Only a strictly later row refuses: a row may replace its own source.
  if (it != lastRowListing_.constEnd() && it.value() > row)
    throw Failure(FailureKind::UnreadSourceNotReplaced);
}

}  // namespace quillorn
