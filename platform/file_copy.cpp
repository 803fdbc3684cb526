#include "platform/file_copy.h"

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace quillorn {
namespace {

constexpr size_t kPiece = 1 << 20;

bool CopyByReadingAndWriting(int from, int to) {
  static thread_local char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    for (ssize_t done = 0; done < got;) {
      const ssize_t wrote = ::write(to, buffer + done, size_t(got - done));
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote < 0) return false;
      done += wrote;
    }
  }
}

// copy_file_range, or false with errno ENOSYS-like when it is not to be had
// for these two files (other file systems, old kernels): the caller then
// copies by hand.
enum class InKernel { Done, Failed, Unavailable };

InKernel CopyInKernel(int from, int to) {
  bool copied_any = false;
  for (;;) {
    const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, kPiece, 0);
    if (copied > 0) {
      copied_any = true;
      continue;
    }
    if (copied == 0) return copied_any ? InKernel::Done : InKernel::Unavailable;
    if (errno == EINTR) continue;
    const bool unavailable = errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                             errno == EOPNOTSUPP || errno == EBADF;
    return unavailable && !copied_any ? InKernel::Unavailable : InKernel::Failed;
  }
}

}  // namespace

bool CopyFileContent(int from, int to) {
  if (::ioctl(to, FICLONE, from) == 0) return true;
  switch (CopyInKernel(from, to)) {
    case InKernel::Done: return true;
    case InKernel::Failed: return false;
    case InKernel::Unavailable: break;
  }
  // A source whose size reads 0 may still hold bytes (kernel files), and a
  // copy_file_range that copied nothing says nothing either way: read it.
  return CopyByReadingAndWriting(from, to);
}

}  // namespace quillorn
