#pragma once

#include <sys/stat.h>

#include <mutex>
#include <set>
#include <utility>

namespace quillorn {

// The outputs one run has written, by file identity, while a run is on. An
// output that a later row of the same run replaces (two sources with one
// output name) holds the run's own fresh result, not something of the
// user's: no trash needs to keep it. A file that something else put in its
// place meanwhile is another file, and is kept as any other.
class RunOutputs {
 public:
  void begin();
  void end();
  // Notes the file open as fd as written by the run, while one is on.
  void noteWritten(int fd);
  void noteWritten(const struct stat& file);
  bool wasWritten(const struct stat& file) const;

 private:
  mutable std::mutex mutex_;
  bool on_ = false;
  std::set<std::pair<dev_t, ino_t>> written_;
};

}  // namespace quillorn
