#pragma once

#include <QHash>
#include <QString>
#include <utility>

namespace quillorn {

class FileSystem;
struct PathStatus;

// The listed sources a run has not read yet, known by file identity (device
// and inode), so that no row's output replaces a file that a later row will
// read: that file's own text would be lost before its turn. Paths that name
// the same file through links or different spellings are caught alike.
class PendingSources {
 public:
  explicit PendingSources(FileSystem& files) : files_(files) {}

  // One more listed source still to be read; a path with no file behind it
  // is nothing to protect.
  void add(const QString& source);

  // The row reading source has begun: one listing of it is no longer
  // pending.
  void markRead(const QString& source);

  // Throws Failure UnreadSourceNotReplaced when output names an existing
  // file that a row not yet read lists as its source.
  void refuseIfPending(const QString& output);

 private:
  using Identity = std::pair<quint64, quint64>;

  FileSystem& files_;
  QHash<Identity, int> pending_;
};

}  // namespace quillorn
