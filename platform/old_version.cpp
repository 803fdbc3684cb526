#include "platform/old_version.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/extended_attributes.h"
#include "platform/failure.h"
#include "platform/file_copy.h"
#include "platform/mount_identity.h"
#include "platform/temporary_file.h"

namespace quillorn {
namespace {

QByteArray FolderPathOf(const OutputTarget& target) {
  char proc_path[64];
  std::snprintf(proc_path, sizeof proc_path, "/proc/self/fd/%d", target.folder.get());
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink(proc_path, buffer, sizeof buffer);
  return length > 0 ? QByteArray(buffer, length) : target.folderPath;
}

// A second name for the old file in the trash: nothing is copied, and the
// file keeps everything it has (times, permissions, attributes).
bool LinkInto(const OutputTarget& target, const TrashSlot& slot) {
  return ::linkat(target.folder.get(), target.name.constData(), slot.filesFolder(),
                  slot.name().constData(), 0) == 0;
}

// Gives the copy the old file's permission bits, extended attributes, ACL
// and times, so that it is put back as it was. Where the trash's file system
// cannot hold them, the copy is still the old content.
void CopyAttributes(int old_fd, int copy, const struct stat& old) {
  try {
    CopyExtendedAttributes(old_fd, copy);
  } catch (const Failure&) {
  }
  [[maybe_unused]] const int mode_set = ::fchmod(copy, old.st_mode & 0777);
  try {
    CopyAccessAcl(old_fd, copy);
  } catch (const Failure&) {
  }
  const struct timespec times[2] = {old.st_atim, old.st_mtim};
  [[maybe_unused]] const int times_set = ::futimens(copy, times);
}

// The copy takes its name in the trash only once it is whole.
bool NameCopy(TemporaryFile& copy, const TrashSlot& slot) {
  const int files = slot.filesFolder();
  if (copy.name.isEmpty()) return LinkUnnamedFile(copy.fd.get(), files, slot.name()) == 0;
  if (::linkat(files, copy.name.constData(), files, slot.name().constData(), 0) != 0) return false;
  DiscardTemporaryFile(copy, files);
  return true;
}

bool CopyInto(const OutputTarget& target, const TrashSlot& slot) {
  const UniqueFd old(::openat(target.folder.get(), target.name.constData(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (!old.valid() || ::fstat(old.get(), &info) != 0) return false;
  TemporaryFile copy = CreateTemporaryFile(slot.filesFolder(), slot.name());
  const bool whole = copy.fd.valid() && CopyFileContent(old.get(), copy.fd.get()) &&
                     (CopyAttributes(old.get(), copy.fd.get(), info), ::fsync(copy.fd.get()) == 0) &&
                     NameCopy(copy, slot);
  const int error = errno;
  DiscardTemporaryFile(copy, slot.filesFolder());
  errno = error;
  return whole;
}

using Method = bool (*)(const OutputTarget&, const TrashSlot&);

// Keeps the old version in trash by method; the trash stays as it was when
// that fails, and errno says why.
std::optional<TrashSlot> TryIn(const TrashFolder& trash, const OutputTarget& target,
                               const QByteArray& path, Method method, bool tidied) {
  // Where the file system names every new file, a run killed while it
  // copied or recorded leaves a temporary in the trash; the next one clears
  // it (a trash the run holds was cleared when it was first used).
  if (!tidied) {
    RemoveStaleTemporariesOnce(trash.files.get());
    RemoveStaleTemporariesOnce(trash.info.get());
  }
  std::optional<TrashSlot> slot = ReserveTrashSlot(trash, path, QDateTime::currentDateTime());
  if (!slot) return std::nullopt;
  if (method(target, *slot)) return slot;
  const int error = errno;
  slot->cancel();
  errno = error;
  return std::nullopt;
}

// The mount that holds path, or would hold it once made.
std::optional<quint64> MountIdOfNearest(QByteArray path) {
  for (;;) {
    const UniqueFd fd(::open(path.constData(), O_PATH | O_CLOEXEC));
    if (fd.valid()) return MountIdOf(fd.get());
    if (path == "/" || path.isEmpty()) return std::nullopt;
    const qsizetype slash = path.lastIndexOf('/');
    path = slash <= 0 ? QByteArray("/") : path.left(slash);
  }
}

// The trash on the output folder's own mount, where one may be used: files
// of the home trash's mount go there or to no trash of their own mount.
std::shared_ptr<const TrashFolder> TrashOnMount(const std::shared_ptr<const TrashFolder>& home,
                                                const OutputTarget& target, quint64 mount) {
  if (MountIdOfNearest(HomeTrashPath()) == mount) {
    if (home && MountIdOf(home->files.get()) == mount) return home;
    return nullptr;
  }
  std::optional<TrashFolder> trash = OpenMountTrash(MountTopOf(FolderPathOf(target), mount));
  // A trash folder that is itself another mount is no use for a link.
  if (!trash || MountIdOf(trash->files.get()) != mount) return nullptr;
  return std::make_shared<TrashFolder>(std::move(*trash));
}

std::shared_ptr<const TrashFolder> HomeTrash() {
  std::optional<TrashFolder> home = OpenHomeTrash();
  return home ? std::make_shared<TrashFolder>(std::move(*home)) : nullptr;
}

// The trash folders an old version may go to: the one on its own mount
// (nothing where none may be used) and the home trash (nothing, with
// homeError, where it cannot be used).
struct Trashes {
  std::shared_ptr<const TrashFolder> near;
  std::shared_ptr<const TrashFolder> home;
  int homeError = 0;
  bool held = false;        // taken from what the run holds
  bool usedBefore = false;  // ...and used for an earlier old version
};

Trashes FindTrashes(const OutputTarget& target) {
  Trashes found;
  found.home = HomeTrash();
  found.homeError = found.home ? 0 : errno;
  if (const std::optional<quint64> mount = MountIdOf(target.folder.get()))
    found.near = TrashOnMount(found.home, target, *mount);
  return found;
}

// What a run holds: the home trash, and the trash of each mount an output
// was on, once found.
struct HeldTrashes {
  std::mutex mutex;
  bool on = false;
  bool homeFound = false;
  std::shared_ptr<const TrashFolder> home;
  int homeError = 0;
  std::map<quint64, std::shared_ptr<const TrashFolder>> nearByMount;
  bool used = false;

  void clear() {
    used = false;
    homeFound = false;
    home.reset();
    homeError = 0;
    nearByMount.clear();
  }
};

HeldTrashes& Held() {
  static HeldTrashes held;
  return held;
}

Trashes HeldTrashesFor(const OutputTarget& target) {
  HeldTrashes& held = Held();
  const std::optional<quint64> mount = MountIdOf(target.folder.get());
  const std::lock_guard lock(held.mutex);
  if (!held.on) return FindTrashes(target);
  if (!held.homeFound) {
    held.home = HomeTrash();
    held.homeError = held.home ? 0 : errno;
    held.homeFound = true;
  }
  Trashes found{nullptr, held.home, held.homeError, true, held.used};
  held.used = true;
  if (!mount) return found;
  const auto it = held.nearByMount.find(*mount);
  found.near = it != held.nearByMount.end() ? it->second
                                             : (held.nearByMount[*mount] = TrashOnMount(held.home, target, *mount));
  return found;
}

void ForgetHeldTrashes() {
  HeldTrashes& held = Held();
  const std::lock_guard lock(held.mutex);
  held.clear();
}

QString Reason(bool trash_tried, int error) {
  if (error == 0) return QStringLiteral("no trash folder can be used");
  const QString why = QString::fromLocal8Bit(std::strerror(error));
  return trash_tried ? QStringLiteral("the trash cannot take it: ") + why
                     : QStringLiteral("no trash folder can be used: ") + why;
}

}  // namespace

KeptOldVersion KeptOldVersion::Kept(std::shared_ptr<const TrashFolder> trash, QByteArray name) {
  KeptOldVersion kept;
  kept.slot_.emplace(*trash, std::move(name));
  kept.trash_ = std::move(trash);
  return kept;
}

KeptOldVersion KeptOldVersion::NotKept(QString reason) {
  KeptOldVersion not_kept;
  not_kept.reason_ = std::move(reason);
  return not_kept;
}

void KeptOldVersion::takeBack() {
  if (slot_) slot_->takeBack();
  slot_.reset();
}

QByteArray AbsolutePathOf(const OutputTarget& target) {
  const QByteArray folder = FolderPathOf(target);
  return (folder.endsWith('/') ? folder : folder + '/') + target.name;
}

namespace {

KeptOldVersion KeepIn(const Trashes& trashes, const OutputTarget& target, KeepingMethods methods) {
  const QByteArray path = AbsolutePathOf(target);
  const bool tidied = trashes.held && trashes.usedBefore;
  int error = trashes.homeError;
  bool tried = false;
  if (const auto& near = trashes.near) {
    tried = true;
    if (methods == KeepingMethods::LinkOrCopy) {
      if (auto slot = TryIn(*near, target, path, LinkInto, tidied)) return KeptOldVersion::Kept(near, slot->name());
    }
    if (auto slot = TryIn(*near, target, path, CopyInto, tidied)) return KeptOldVersion::Kept(near, slot->name());
    error = errno;
  }
  if (const auto& home = trashes.home) {
    tried = true;
    if (auto slot = TryIn(*home, target, path, CopyInto, tidied)) return KeptOldVersion::Kept(home, slot->name());
    error = errno;
  }
  return KeptOldVersion::NotKept(Reason(tried, error));
}

}  // namespace

KeptOldVersion KeepOldVersion(const OutputTarget& target, KeepingMethods methods) {
  const Trashes trashes = HeldTrashesFor(target);
  KeptOldVersion old = KeepIn(trashes, target, methods);
  if (old.kept() || !trashes.held) return old;
  // A trash held since earlier in the run may have been removed or
  // replaced meanwhile: the trashes are looked for once more.
  ForgetHeldTrashes();
  return KeepIn(HeldTrashesFor(target), target, methods);
}

void HoldTrashFoldersForRun() {
  HeldTrashes& held = Held();
  const std::lock_guard lock(held.mutex);
  held.clear();
  held.on = true;
}

void ReleaseTrashFolders() {
  HeldTrashes& held = Held();
  const std::lock_guard lock(held.mutex);
  held.clear();
  held.on = false;
}

}  // namespace quillorn
