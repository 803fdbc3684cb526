#pragma once

#include <QString>
#include <QtGlobal>

namespace quillorn {

// A file as one write left it: enough to tell later whether the file at its
// path is still exactly what was written.
struct WrittenFile {
  quint64 device = 0;
  quint64 inode = 0;
  qint64 size = 0;
  qint64 modified = 0;  // nanoseconds since the epoch
  quint64 hash = 0;     // ContentHash of the whole content

  friend bool operator==(const WrittenFile&, const WrittenFile&) = default;
};

// What one write did to its output path.
struct WriteOutcome {
  enum class Kind {
    Created,    // no file was there; one is now
    Replaced,   // the file there was replaced, or written over in place
    Unchanged,  // the file there already held the content, and was left alone
  };
  // What became of a replaced file's old version.
  enum class OldVersion {
    None,      // nothing was replaced
    InTrash,   // kept in a trash: trashFile, with its record trashInfo
    RunsOwn,   // it was the run's own fresh result, and nothing kept it
    Dropped,   // no trash could keep it, and the run let it go
  };

  Kind kind = Kind::Unchanged;
  OldVersion oldVersion = OldVersion::None;
  QString trashFile;
  QString trashInfo;
  // Created and Replaced: the file now at the output path.
  WrittenFile written;
};

}  // namespace quillorn
