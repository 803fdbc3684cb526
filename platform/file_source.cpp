#include "platform/file_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/failure.h"
#include "platform/open_for_reading.h"
#include "platform/stat_status.h"

namespace quillorn {

UniqueFd OpenRegularFile(const QByteArray& native_path, struct stat& info) {
  UniqueFd fd = OpenForReading(native_path);
  if (::fstat(fd.get(), &info) != 0) ThrowErrno(errno);
  if (!S_ISREG(info.st_mode)) throw Failure(FailureKind::NotARegularFile);
  return fd;
}

qint64 ReadFully(int fd, char* buffer, qint64 wanted) {
  qint64 done = 0;
  while (done < wanted) {
    const ssize_t got = ::read(fd, buffer + done, size_t(wanted - done));
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

namespace {

// Sources from this size on are read with the sequential advice.
constexpr off_t kAdvisedSize = 1024 * 1024;

}  // namespace

FileSource::FileSource(const QByteArray& native_path) {
  struct stat info {};
  fd_ = OpenRegularFile(native_path, info);
  opened_ = StatusFrom(info);
  if (info.st_size > 0) limit_ = info.st_size;
  // Read once, front to back: the kernel may read ahead further. A small
  // file is read whole by the first read anyway, and the advice would cost
  // a system call for nothing.
  if (info.st_size >= kAdvisedSize) ::posix_fadvise(fd_.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
}

qint64 FileSource::read(char* buffer, qint64 max) {
  const qint64 wanted = limit_ < 0 ? max : std::min(max, limit_ - consumed_);
  const qint64 got = ReadFully(fd_.get(), buffer, wanted);
  consumed_ += got;
  return got;
}

void FileSource::rewind() {
  if (::lseek(fd_.get(), 0, SEEK_SET) != 0) ThrowErrno(errno);
  consumed_ = 0;
}

std::optional<PathStatus> FileSource::status() const {
  struct stat info {};
  if (::fstat(fd_.get(), &info) != 0) ThrowErrno(errno);
  return StatusFrom(info);
}

}  // namespace quillorn
