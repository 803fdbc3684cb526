#include "platform/recent_listings.h"

#include <chrono>

namespace quillorn {
namespace {

constexpr qint64 kFreshForMs = 1000;
// Beyond this many entries kept, listings are not kept: a scan that large
// lists its folders twice rather than hold them all.
constexpr qsizetype kMostEntriesKept = 1'000'000;

qint64 NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

QByteArray ListingKey(QByteArray native_folder) {
  while (native_folder.size() > 1 && native_folder.endsWith('/')) native_folder.chop(1);
  return native_folder;
}

void RecentListings::dropStale(qint64 now_ms) {
  for (auto it = listings_.begin(); it != listings_.end();) {
    if (now_ms - it->madeMs <= kFreshForMs) {
      ++it;
      continue;
    }
    entriesKept_ -= it->entries.size();
    it = listings_.erase(it);
  }
}

void RecentListings::keep(const QByteArray& folder, ListedEntries entries) {
  const std::lock_guard lock(mutex_);
  const qint64 now = NowMs();
  // What no second pass took is let go of as it goes stale.
  if (now - lastDropMs_ > kFreshForMs || entriesKept_ + entries.size() > kMostEntriesKept) {
    dropStale(now);
    lastDropMs_ = now;
  }
  if (entriesKept_ + entries.size() > kMostEntriesKept) return;
  if (const auto old = listings_.constFind(folder); old != listings_.constEnd())
    entriesKept_ -= old->entries.size();
  entriesKept_ += entries.size();
  listings_.insert(folder, Listing{now, std::move(entries)});
}

std::optional<ListedEntries> RecentListings::take(const QByteArray& folder) {
  const std::lock_guard lock(mutex_);
  const auto it = listings_.find(folder);
  if (it == listings_.end()) return std::nullopt;
  Listing listing = std::move(*it);
  listings_.erase(it);
  entriesKept_ -= listing.entries.size();
  if (NowMs() - listing.madeMs > kFreshForMs) return std::nullopt;
  return std::move(listing.entries);
}

}  // namespace quillorn
