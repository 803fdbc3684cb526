/*
 * Keeps the device and inode of each file noted while a run is on, under one mutex; begin and end
 * both empty the set, so no file's identity outlives its run.
 */
#include "platform/run_outputs.h"

namespace quillorn {

void RunOutputs::begin() {
  const std::lock_guard lock(mutex_);
  on_ = true;
  written_.clear();
}

void RunOutputs::end() {
  const std::lock_guard lock(mutex_);
  on_ = false;
  written_.clear();
}

void RunOutputs::noteWritten(int fd) {
  struct stat info {};
  // A failed fstat notes nothing.
  if (::fstat(fd, &info) == 0) noteWritten(info);
}

void RunOutputs::noteWritten(const struct stat& file) {
  const std::lock_guard lock(mutex_);
  if (on_) written_.insert({file.st_dev, file.st_ino});
}

bool RunOutputs::wasWritten(const struct stat& file) const {
  const std::lock_guard lock(mutex_);
  return on_ && written_.count({file.st_dev, file.st_ino}) > 0;
}

}  // namespace quillorn
