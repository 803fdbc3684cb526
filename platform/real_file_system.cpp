#include "platform/real_file_system.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "platform/atomic_write.h"
#include "platform/code_page.h"
#include "platform/failure.h"

namespace quillorn {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Bytes of address space the process is already using.
qint64 AddressSpaceInUse() {
  FILE* statm = std::fopen("/proc/self/statm", "re");
  if (!statm) return 0;
  long pages = 0;
  const int read = std::fscanf(statm, "%ld", &pages);
  std::fclose(statm);
  return read == 1 ? qint64(pages) * sysconf(_SC_PAGESIZE) : 0;
}

// A file's text needs room for its bytes, its decoded text and the result;
// four times its size is a safe bound for every operation.
constexpr qint64 kWorkingCopies = 4;

}  // namespace

qint64 LargestReadableFile() {
  const qint64 physical = qint64(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
  qint64 largest = physical / 2;
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    const qint64 free_space = qint64(limit.rlim_cur) - AddressSpaceInUse();
    largest = std::min(largest, std::max<qint64>(0, free_space / kWorkingCopies));
  }
  return largest;
}

QByteArray NativePath(const QString& path) { return EncodeAnsi(path); }
QString PathFromNative(QByteArrayView native) { return DecodeAnsi(native); }

std::optional<PathStatus> LinuxFileSystem::status(const QString& path) {
  struct stat info {};
  if (path.isEmpty() || ::stat(NativePath(path).constData(), &info) != 0) return std::nullopt;
  PathStatus status;
  status.isDirectory = S_ISDIR(info.st_mode);
  status.isRegularFile = S_ISREG(info.st_mode);
  status.size = info.st_size;
  return status;
}

QByteArray LinuxFileSystem::readWholeFile(const QString& path) {
  // O_NONBLOCK keeps a FIFO from blocking the open; it is refused below.
  FileDescriptor fd(::open(NativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) ThrowErrno(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) ThrowErrno(errno);
  if (!S_ISREG(info.st_mode)) throw Failure(FailureKind::NotARegularFile);
  const qint64 size = info.st_size;
  if (size > LargestReadableFile()) throw Failure(FailureKind::OutOfMemory);

  QByteArray bytes;
  try {
    bytes.resize(size);
  } catch (const std::bad_alloc&) {
    throw Failure(FailureKind::OutOfMemory);
  }
  // At most the stat'ed length is read, so a growing file cannot make the
  // read endless; a file that shrank meanwhile gives what is there.
  qint64 done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd.get(), bytes.data() + done, size_t(size - done));
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    if (got == 0) break;
    done += got;
  }
  bytes.truncate(done);
  return bytes;
}

void LinuxFileSystem::writeWholeFile(const QString& path, QByteArrayView bytes) {
  WriteFileAtomically(NativePath(path), bytes);
}

FileSystem& RealFileSystem() {
  static LinuxFileSystem file_system;
  return file_system;
}

}  // namespace quillorn
