#include "platform/trash.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <cstdlib>
#include <random>

#include "platform/temporary_file.h"

namespace quillorn {
namespace {

constexpr mode_t kTrashFolderMode = 0700;
// A record's name is NAME.trashinfo, which must stay within the 255-byte
// limit of a file name.
constexpr qsizetype kLongestTrashName = 200;

QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray DataHome() {
  const QByteArray data_home = qgetenv("XDG_DATA_HOME");
  if (data_home.startsWith('/')) return data_home;
  QByteArray home = qgetenv("HOME");
  if (home.isEmpty()) {
    if (const passwd* entry = ::getpwuid(::geteuid())) home = entry->pw_dir;
  }
  return home + "/.local/share";
}

// Opens the folder `name` inside parent, making it first when it is
// missing. A link in its place is not followed, and a folder of another
// user is not used: either could hand trashed files to someone else.
UniqueFd OpenOwnFolder(int parent, const char* name) {
  if (::mkdirat(parent, name, kTrashFolderMode) != 0 && errno != EEXIST) return {};
  UniqueFd folder(::openat(parent, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat info {};
  if (!folder.valid() || ::fstat(folder.get(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      info.st_uid != ::geteuid())
    return {};
  return folder;
}

// The device of path, or of its nearest existing folder: where the folder
// will be made.
std::optional<dev_t> DeviceOf(QByteArray path) {
  for (;;) {
    struct stat info {};
    if (::stat(path.constData(), &info) == 0) return info.st_dev;
    if (path == "/") return std::nullopt;
    path = FolderOf(path);
  }
}

UniqueFd OpenHomeTrash(dev_t device) {
  const QByteArray path = HomeTrashPath();
  QDir().mkpath(QString::fromLocal8Bit(FolderOf(path)));
  UniqueFd parent(::open(FolderOf(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!parent.valid()) return {};
  UniqueFd trash = OpenOwnFolder(parent.get(), path.mid(path.lastIndexOf('/') + 1).constData());
  struct stat info {};
  if (!trash.valid() || ::fstat(trash.get(), &info) != 0 || info.st_dev != device) return {};
  return trash;
}

// The top folder of the mount that holds folder (an absolute path).
QByteArray TopFolderOf(QByteArray folder, dev_t device) {
  while (folder != "/") {
    const QByteArray parent = FolderOf(folder);
    struct stat info {};
    if (::stat(parent.constData(), &info) != 0 || info.st_dev != device) break;
    folder = parent;
  }
  return folder;
}

// path as seen from folder, which holds it.
QByteArray PathBelow(const QByteArray& folder, const QByteArray& path) {
  if (folder == "/") return path.mid(1);
  return path.mid(folder.size() + 1);
}

UniqueFd OpenMountTrash(const QByteArray& top_folder, dev_t device) {
  UniqueFd top(::open(top_folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!top.valid()) return {};
  const QByteArray uid = QByteArray::number(::geteuid());
  // An administrator's shared .Trash is used only when it is a real sticky
  // folder; otherwise .Trash-$uid is the user's own.
  struct stat shared {};
  if (::fstatat(top.get(), ".Trash", &shared, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(shared.st_mode) &&
      (shared.st_mode & S_ISVTX)) {
    UniqueFd shared_trash(::openat(top.get(), ".Trash", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (shared_trash.valid()) {
      UniqueFd trash = OpenOwnFolder(shared_trash.get(), uid.constData());
      struct stat info {};
      if (trash.valid() && ::fstat(trash.get(), &info) == 0 && info.st_dev == device) return trash;
    }
  }
  UniqueFd trash = OpenOwnFolder(top.get(), (".Trash-" + uid).constData());
  struct stat info {};
  if (!trash.valid() || ::fstat(trash.get(), &info) != 0 || info.st_dev != device) return {};
  return trash;
}

bool WriteText(int fd, const QByteArray& text) {
  qsizetype done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.constData() + done, size_t(text.size() - done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += wrote;
  }
  return true;
}

// The name to try at the given attempt: the file's own name, then NAME.2 to
// NAME.9, then NAME and a random number, so that a trash that already holds
// many copies of one name costs no long search.
QByteArray CandidateName(const QByteArray& base, int attempt) {
  static std::mt19937_64 random(std::random_device{}());
  if (attempt == 1) return base;
  if (attempt < 10) return base + '.' + QByteArray::number(attempt);
  return base + '.' + QByteArray::number(quint64(random()), 36);
}

// The first bytes of a name, at most `most` of them, never ending inside a
// UTF-8 character: a cut character would make the name show as garbage.
QByteArray LeadingBytesOf(const QByteArray& name, qsizetype most) {
  if (name.size() <= most) return name;
  qsizetype end = most;
  while (end > 0 && (uchar(name[end]) & 0xC0) == 0x80) --end;
  return name.left(end);
}

// The record's text, whole, in a file of the info folder that has no
// record's name yet; invalid when it cannot be written.
TemporaryFile WholeRecord(int info, const QByteArray& text) {
  TemporaryFile file = CreateTemporaryFile(info, "record");
  if (file.fd.valid() && WriteText(file.fd.get(), text)) return file;
  DiscardTemporaryFile(file, info);
  return {};
}

// Gives the whole record the name record; fails with EEXIST when the name
// is taken. Returns 0 or -1 with errno set.
int NameRecord(const TemporaryFile& file, int info, const QByteArray& record) {
  if (file.name.isEmpty()) return LinkUnnamedFile(file.fd.get(), info, record);
  return ::linkat(info, file.name.constData(), info, record.constData(), 0);
}

// Places the record under the first free name. A name is free when neither
// a record nor a file has it. The record is written whole before it gets
// its name, so a process killed on the way never leaves an empty or cut
// record behind. recorded_path is what the record's Path= says.
std::optional<TrashSlot> WriteRecord(UniqueFd files, UniqueFd info, const QByteArray& original_path,
                                     const QByteArray& recorded_path, const QDateTime& deleted) {
  const QByteArray base =
      LeadingBytesOf(original_path.mid(original_path.lastIndexOf('/') + 1), kLongestTrashName);
  TemporaryFile record_file = WholeRecord(info.get(), TrashInfoText(recorded_path, deleted));
  if (!record_file.fd.valid()) return std::nullopt;
  for (int attempt = 1; attempt <= 100; ++attempt) {
    const QByteArray name = CandidateName(base, attempt);
    struct stat taken {};
    if (::fstatat(files.get(), name.constData(), &taken, AT_SYMLINK_NOFOLLOW) == 0) continue;
    if (NameRecord(record_file, info.get(), name + ".trashinfo") == 0) {
      DiscardTemporaryFile(record_file, info.get());
      return TrashSlot(std::move(files), std::move(info), name);
    }
    if (errno != EEXIST) break;
  }
  DiscardTemporaryFile(record_file, info.get());
  return std::nullopt;
}

}  // namespace

TrashSlot::TrashSlot(UniqueFd files, UniqueFd info, QByteArray name)
    : files_(std::move(files)), info_(std::move(info)), name_(std::move(name)) {}

void TrashSlot::cancel() { ::unlinkat(info_.get(), (name_ + ".trashinfo").constData(), 0); }

QByteArray HomeTrashPath() { return DataHome() + "/Trash"; }

QByteArray TrashInfoText(const QByteArray& original_path, const QDateTime& deleted) {
  return "[Trash Info]\nPath=" + original_path.toPercentEncoding("/") +
         "\nDeletionDate=" + deleted.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).toLatin1() + '\n';
}

std::optional<TrashSlot> ReserveTrashSlot(dev_t device, const QByteArray& original_path,
                                          const QDateTime& deleted) {
  // Files of the home trash's device go there or nowhere; only other
  // devices have trash folders of their own. A mount's trash records the
  // path relative to the mount's top, so the record still holds when the
  // disk is mounted elsewhere.
  const bool home = DeviceOf(HomeTrashPath()) == device;
  const QByteArray top = home ? QByteArray() : TopFolderOf(FolderOf(original_path), device);
  UniqueFd trash = home ? OpenHomeTrash(device) : OpenMountTrash(top, device);
  if (!trash.valid()) return std::nullopt;
  UniqueFd files = OpenOwnFolder(trash.get(), "files");
  UniqueFd info = OpenOwnFolder(trash.get(), "info");
  if (!files.valid() || !info.valid()) return std::nullopt;
  const QByteArray recorded = home ? original_path : PathBelow(top, original_path);
  return WriteRecord(std::move(files), std::move(info), original_path, recorded, deleted);
}

}  // namespace quillorn
