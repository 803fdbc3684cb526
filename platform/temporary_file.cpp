#include "platform/temporary_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/failure.h"

namespace quillorn {
namespace {

constexpr mode_t kPrivateMode = 0600;

QByteArray HiddenNameFor(const QByteArray& output_name) {
  static thread_local std::mt19937_64 random(std::random_device{}());
  // Keeps the hidden name within the 255-byte limit of a file name.
  const QByteArray base = output_name.size() > 200 ? QByteArray() : '-' + output_name;
  return kTemporaryPrefix + QByteArray::number(quint64(random()), 36) + base;
}

// Held as long as the file is open: a temporary whose lock can be taken
// belongs to no running process.
void MarkInUse(int fd) {
  if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
}

// File systems without O_TMPFILE answer with one of these.
bool LacksUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

int CreateNamed(int folder_fd, const QByteArray& output_name, QByteArray& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = HiddenNameFor(output_name);
    const int fd = ::openat(folder_fd, name.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateMode);
    if (fd >= 0 || errno != EEXIST) {
      if (fd < 0) name.clear();
      return fd;
    }
  }
  name.clear();
  return -1;
}

// The process's umask, read without changing it (umask(2) can only set it).
mode_t CurrentUmask() {
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status))
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return mode_t(mask);
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

}  // namespace

TemporaryFile CreateTemporaryFile(int folder_fd, const QByteArray& output_name, TemporaryKind kind,
                                  std::optional<mode_t> final_mode) {
  TemporaryFile temporary;
  if (kind == TemporaryKind::UnnamedWherePossible) {
    const mode_t mode = final_mode ? NewFileMode(*final_mode) : kPrivateMode;
    temporary.fd = UniqueFd(::openat(folder_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (temporary.fd.valid() || !LacksUnnamedFiles(errno)) {
      temporary.finalMode = temporary.fd.valid() && final_mode.has_value();
      return temporary;
    }
  }
  temporary.fd = UniqueFd(CreateNamed(folder_fd, output_name, temporary.name));
  MarkInUse(temporary.fd.get());
  return temporary;
}

namespace {

// Whether linking by the descriptor itself works here. AT_EMPTY_PATH needs
// CAP_DAC_READ_SEARCH before Linux 6.10, which lets a file's opener link it
// too; it is cheaper than the way through /proc, which needs no privilege
// but a lookup of /proc/self/fd/N.
std::atomic<bool> link_by_descriptor{true};

bool RefusedToLinkByDescriptor(int error) { return error == ENOENT || error == EPERM; }

}  // namespace

int LinkUnnamedFile(int fd, int folder_fd, const QByteArray& name) {
  if (link_by_descriptor) {
    if (::linkat(fd, "", folder_fd, name.constData(), AT_EMPTY_PATH) == 0) return 0;
    if (!RefusedToLinkByDescriptor(errno)) return -1;
  }
  char proc_path[64];
  std::snprintf(proc_path, sizeof proc_path, "/proc/self/fd/%d", fd);
  if (::linkat(AT_FDCWD, proc_path, folder_fd, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
    link_by_descriptor = false;
    return 0;
  }
  return -1;
}

void NameTemporaryFile(TemporaryFile& temporary, int folder_fd, const QByteArray& output_name) {
  if (!temporary.name.isEmpty()) return;
  // Locked before it has a name, so no cleaner can take it for stale.
  MarkInUse(temporary.fd.get());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QByteArray name = HiddenNameFor(output_name);
    if (LinkUnnamedFile(temporary.fd.get(), folder_fd, name) == 0) {
      temporary.name = name;
      return;
    }
    if (errno != EEXIST) ThrowErrno(errno);
  }
  ThrowErrno(EEXIST);
}

void DiscardTemporaryFile(TemporaryFile& temporary, int folder_fd) {
  if (!temporary.name.isEmpty()) ::unlinkat(folder_fd, temporary.name.constData(), 0);
  temporary.name.clear();
}

namespace {
// The umask read when the run began; -1 outside a run.
std::atomic<int> run_umask{-1};
}  // namespace

void HoldUmaskForRun() { run_umask = int(CurrentUmask()); }
void ReleaseUmask() { run_umask = -1; }

mode_t NewFileMode(mode_t requested) {
  const int held = run_umask;
  return requested & ~(held >= 0 ? mode_t(held) : CurrentUmask());
}

}  // namespace quillorn
