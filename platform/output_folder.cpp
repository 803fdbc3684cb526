#include "platform/output_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <sys/vfs.h>
#include <dirent.h>
#include <linux/magic.h>
#include <unistd.h>

#include <cerrno>

#include "platform/failure.h"
#include "platform/temporary_file.h"

namespace quillorn {
namespace {

// Whether new files made in the folder inherit an ACL: they then take
// their mode from it, not from the mode they are created with.
bool GivesDefaultAcl(int folder) {
  const UniqueFd listed(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!listed.valid()) return true;  // unknown: new files are given their mode afterwards
  const ssize_t size = ::fgetxattr(listed.get(), "system.posix_acl_default", nullptr, 0);
  return size >= 0 || (errno != ENODATA && errno != EOPNOTSUPP);
}

// Local disk file systems, whose syncfs() writes out every file's data and
// metadata. Others (FUSE, network file systems) may answer it without
// reaching their storage: their files are flushed one by one.
bool SyncsWhole(int folder) {
  struct statfs info {};
  if (::fstatfs(folder, &info) != 0) return false;
  switch (static_cast<unsigned long>(info.f_type)) {
    case EXT4_SUPER_MAGIC:  // also ext2 and ext3
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
      return true;
    default:
      return false;
  }
}

// The names in the folder now.
QSet<QByteArray> NamesIn(int folder) {
  QSet<QByteArray> names;
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return names;
  DIR* stream = ::fdopendir(listed);
  if (!stream) {
    ::close(listed);
    return names;
  }
  while (const dirent* entry = ::readdir(stream)) names.insert(QByteArray(entry->d_name));
  ::closedir(stream);
  return names;
}

// The path up to its last name; empty where the path holds no folder to
// hold, or where its last name is one the walk must judge itself.
QByteArray FolderPart(const QByteArray& native_path, QByteArray& name) {
  const qsizetype slash = native_path.lastIndexOf('/');
  if (slash <= 0) return QByteArray();
  name = native_path.sliced(slash + 1);
  if (name.isEmpty() || name == "." || name == "..") return QByteArray();
  return native_path.first(slash);
}

}  // namespace

void OutputFolder::begin() {
  const std::lock_guard lock(mutex_);
  on_ = true;
}

void OutputFolder::end() {
  const std::lock_guard lock(mutex_);
  on_ = false;
  path_.clear();
  folder_ = SharedFd();
  walkedPath_.clear();
  namesWhenHeld_.clear();
}

bool OutputFolder::letGoIfRemoved() {
  const std::lock_guard lock(mutex_);
  struct stat info {};
  if (!folder_.valid() || ::fstat(folder_.get(), &info) != 0 || info.st_nlink != 0) return false;
  path_.clear();
  folder_ = SharedFd();
  return true;
}

OutputTarget OutputFolder::find(const QByteArray& native_path) {
  QByteArray name;
  const QByteArray folder_path = FolderPart(native_path, name);
  std::unique_lock lock(mutex_);
  if (!on_ || folder_path.isEmpty()) {
    lock.unlock();
    return WalkPath(native_path);
  }
  if ((folder_path != path_ || !folder_.valid()) && !hold(folder_path)) {
    lock.unlock();
    return WalkPath(native_path);  // which says why the folder cannot be used
  }
  OutputTarget target = heldTarget(name);
  lock.unlock();
  struct stat info {};
  if (::fstatat(target.folder.get(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    // A link where the output goes is judged by the walk, as any link is.
    if (S_ISLNK(info.st_mode)) return WalkPath(native_path);
    target.existing = info;
  } else if (errno != ENOENT) {
    ThrowErrno(errno);
  }
  return target;
}

std::optional<OutputTarget> OutputFolder::findInHeldFolder(const QByteArray& native_path) {
  QByteArray name;
  const QByteArray folder_path = FolderPart(native_path, name);
  std::unique_lock lock(mutex_);
  if (!on_ || folder_path.isEmpty() || folder_path != path_ || !folder_.valid()) return std::nullopt;
  OutputTarget target = heldTarget(name);
  const bool look = namesWhenHeld_.contains(name);
  lock.unlock();
  if (!look) return target;
  struct stat info {};
  if (::fstatat(target.folder.get(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(info.st_mode)) return std::nullopt;  // for the walk, in its turn
    target.existing = info;
  } else if (errno != ENOENT) {
    ThrowErrno(errno);
  }
  return target;
}

OutputTarget OutputFolder::heldTarget(const QByteArray& name) const {
  OutputTarget target;
  target.folder = folder_;
  target.folderPath = walkedPath_;
  target.name = name;
  target.heldFolder = true;
  target.folderHasDefaultAcl = hasDefaultAcl_;
  target.folderSyncsWhole = syncsWhole_;
  return target;
}

// Walks to the folder and holds it, in place of any folder held before.
// False, holding nothing, where it is no folder that can be held. Called
// with the mutex held.
bool OutputFolder::hold(const QByteArray& folder_path) {
  path_.clear();
  folder_ = SharedFd();
  WalkedPath walked;
  try {
    walked = WalkPath(folder_path);
  } catch (const Failure&) {
    return false;
  }
  if (!walked.existing || !S_ISDIR(walked.existing->st_mode)) return false;
  UniqueFd folder(::openat(walked.folder.get(), walked.name.constData(),
                           O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder.valid()) return false;
  RemoveStaleTemporariesOnce(folder.get());
  path_ = folder_path;
  folder_ = std::move(folder);
  walkedPath_ = walked.folderPath.endsWith('/') ? walked.folderPath + walked.name
                                                : walked.folderPath + '/' + walked.name;
  hasDefaultAcl_ = GivesDefaultAcl(folder_.get());
  syncsWhole_ = SyncsWhole(folder_.get());
  namesWhenHeld_ = NamesIn(folder_.get());
  return true;
}

}  // namespace quillorn
