#pragma once

#include <QByteArray>
#include <QHash>
#include <mutex>
#include <optional>
#include <vector>

namespace quillorn {

// What a folder's listing told of an entry that is not a folder: its name
// and the type the listing gave (DT_*; DT_UNKNOWN where it gave none).
struct ListedEntry {
  QByteArray name;
  unsigned char type = 0;
};

// The entries a folder scan's first pass (the sub-folders) saw besides the
// folders, kept for its second pass (the files), so that each folder is
// listed once instead of twice. A listing is handed out once, and only
// within a second of being made: the folder may have changed since.
class RecentListings {
 public:
  void keep(const QByteArray& folder, std::vector<ListedEntry> entries);
  std::optional<std::vector<ListedEntry>> take(const QByteArray& folder);

 private:
  struct Listing {
    qint64 madeMs = 0;
    std::vector<ListedEntry> entries;
  };
  void dropStale(qint64 now_ms);

  std::mutex mutex_;
  QHash<QByteArray, Listing> listings_;
  qsizetype entriesKept_ = 0;
  qint64 lastDropMs_ = 0;
};

// The folder as a key: without trailing separators.
QByteArray ListingKey(QByteArray native_folder);

}  // namespace quillorn
