#pragma once

#include <sys/stat.h>

#include <QByteArray>

#include "platform/file_system.h"
#include "platform/unique_fd.h"

namespace quillorn {

// Opens a regular file for reading, following links only where the link
// rule allows (platform/open_for_reading.h). FIFOs, devices and sockets are
// refused (NotARegularFile) without blocking on them: the open does not
// wait for a writer. info receives the file's status. Throws Failure.
UniqueFd OpenRegularFile(const QByteArray& native_path, struct stat& info);

// Reads up to wanted bytes into buffer, fewer only at the end of the file;
// the count read. Throws Failure.
qint64 ReadFully(int fd, char* buffer, qint64 wanted);

// A regular file read piece by piece. A file whose size reads as more than
// 0 is read up to that size, so a file that grows meanwhile cannot make the
// read endless; one whose size reads 0 (kernel files in /proc and the like)
// is read to its end.
class FileSource : public SourceStream {
 public:
  explicit FileSource(const QByteArray& native_path);  // throws Failure
  qint64 read(char* buffer, qint64 max) override;
  void rewind() override;
  std::optional<PathStatus> status() const override;  // fstat of the file open
  std::optional<PathStatus> statusWhenOpened() const override { return opened_; }

 private:
  UniqueFd fd_;
  qint64 limit_ = -1;  // -1: to the end
  qint64 consumed_ = 0;
  PathStatus opened_;
};

}  // namespace quillorn
