#pragma once

#include <QByteArray>
#include <QHash>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

namespace quillorn {

// What a folder's listing told of the entries that are not folders: their
// names and the types the listing gave (DT_*; DT_UNKNOWN where it gave
// none). The names lie end to end in one block, so that a folder of
// thousands of files costs a few allocations, not one per file.
class ListedEntries {
 public:
  void add(const char* name, unsigned char type) {
    entries_.push_back({names_.size(), type});
    names_.append(name, qsizetype(std::strlen(name)) + 1);  // with its NUL
  }
  qsizetype size() const { return qsizetype(entries_.size()); }
  // The name of entry i, ending in a NUL, valid as long as the entries.
  const char* nameAt(qsizetype i) const { return names_.constData() + entries_[size_t(i)].nameAt; }
  unsigned char typeAt(qsizetype i) const { return entries_[size_t(i)].type; }

 private:
  struct Entry {
    qsizetype nameAt;
    unsigned char type;
  };
  QByteArray names_;
  std::vector<Entry> entries_;
};

// The entries a folder scan's first pass (the sub-folders) saw besides the
// folders, kept for its second pass (the files), so that each folder is
// listed once instead of twice. A listing is handed out once, and only
// within a second of being made: the folder may have changed since.
class RecentListings {
 public:
  void keep(const QByteArray& folder, ListedEntries entries);
  std::optional<ListedEntries> take(const QByteArray& folder);

 private:
  struct Listing {
    qint64 madeMs = 0;
    ListedEntries entries;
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
