#pragma once

#include <QHash>
#include <QString>
#include <mutex>
#include <utility>
#include <vector>

namespace quillorn {

class FileSystem;
struct PathStatus;

// The rows' sources, known by file identity (device and inode), so that no
// row's output replaces a file that a later row will read: that file's own
// text would be lost before its turn. Paths that name the same file through
// links or different spellings are caught alike. Rows run in list order, so
// "a later row" is every row after the one writing, whether or not other
// threads have read ahead. The sources are looked at only once an output
// is about to replace a file: a run that only makes new outputs never needs
// them.
class PendingSources {
 public:
  explicit PendingSources(FileSystem& files) : files_(files) {}

  // Row `row` (from 1, in increasing order) lists source; a path with no
  // file behind it is nothing to protect.
  void add(int row, const QString& source);

  // Throws Failure UnreadSourceNotReplaced when output names an existing
  // file that a row after `row` lists as its source. Nothing to do while the
  // file system checks every output it replaces itself (checkedAtWrite).
  void refuseIfListedAfter(int row, const QString& output) const;
  // The same for the file found where an output goes.
  void refuseIfListedAfter(int row, const PathStatus& existing) const;

  // The file system asks refuseIfListedAfter about every file an output is
  // about to replace, which spares examining each output beforehand.
  void setCheckedAtWrite(bool checked) { checkedAtWrite_ = checked; }

 private:
  using Identity = std::pair<quint64, quint64>;

  void identifySources() const;

  FileSystem& files_;
  std::vector<std::pair<int, QString>> listed_;
  mutable std::once_flag identified_;
  mutable QHash<Identity, int> lastRowListing_;
  bool checkedAtWrite_ = false;
};

}  // namespace quillorn
