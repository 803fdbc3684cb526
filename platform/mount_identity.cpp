#include "platform/mount_identity.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>

#include "platform/unique_fd.h"

namespace quillorn {
namespace {

// Kernels before statx learnt the mount id still show it in fdinfo.
std::optional<quint64> MountIdFromFdInfo(int fd) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/fdinfo/%d", fd);
  FILE* info = std::fopen(path, "re");
  if (!info) return std::nullopt;
  char line[256];
  unsigned long long id = 0;
  bool found = false;
  while (!found && std::fgets(line, sizeof line, info)) found = std::sscanf(line, "mnt_id: %llu", &id) == 1;
  std::fclose(info);
  return found ? std::optional<quint64>(id) : std::nullopt;
}

// glibc's struct statx (2.36) still names the kernel's stx_mnt_id as the
// first word of its padding; newer headers name it.
template <class Statx>
quint64 MountIdField(const Statx& info) {
  if constexpr (requires { info.stx_mnt_id; })
    return info.stx_mnt_id;
  else
    return info.__statx_pad2[0];
}

QByteArray ParentOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  return slash <= 0 ? QByteArray("/") : path.left(slash);
}

}  // namespace

std::optional<quint64> MountIdOf(int fd) {
  struct statx info {};
  if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &info) == 0 &&
      (info.stx_mask & STATX_MNT_ID))
    return quint64(MountIdField(info));
  return MountIdFromFdInfo(fd);
}

QByteArray MountTopOf(QByteArray folder_path, quint64 mount_id) {
  while (folder_path != "/") {
    const QByteArray parent = ParentOf(folder_path);
    const UniqueFd fd(::open(parent.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid() || MountIdOf(fd.get()) != mount_id) break;
    folder_path = parent;
  }
  return folder_path;
}

}  // namespace quillorn
