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
  if (!folder.valid() || ::fstat(folder.get(), &info) != 0) return {};
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
    errno = S_ISDIR(info.st_mode) ? EPERM : ENOTDIR;
    return {};
  }
  return folder;
}

// path as seen from folder, which holds it.
QByteArray PathBelow(const QByteArray& folder, const QByteArray& path) {
  if (folder == "/") return path.mid(1);
  return path.mid(folder.size() + 1);
}

QByteArray JoinedPath(const QByteArray& folder, const QByteArray& name) {
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// Opens the trash folder `name` inside parent, with its files and info
// folders, each one checked as the user's own.
std::optional<TrashFolder> OpenTrashIn(int parent, const char* name, QByteArray top,
                                      QByteArray path) {
  UniqueFd trash = OpenOwnFolder(parent, name);
  if (!trash.valid()) return std::nullopt;
  TrashFolder folder{OpenOwnFolder(trash.get(), "files"), OpenOwnFolder(trash.get(), "info"),
                     std::move(top), std::move(path)};
  if (!folder.files.valid() || !folder.info.valid()) return std::nullopt;
  return folder;
}

bool WriteText(int fd, const QByteArray& text) {
  qsizetype done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.constData() + done, size_t(text.size() - done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return false;
    if (wrote == 0) {
      errno = ENOSPC;
      return false;
    }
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
  const int error = errno;
  DiscardTemporaryFile(file, info);
  errno = error;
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
// record behind.
std::optional<TrashSlot> WriteRecord(const TrashFolder& trash, const QByteArray& base,
                                     const QByteArray& text) {
  const int info = trash.info.get();
  TemporaryFile record_file = WholeRecord(info, text);
  if (!record_file.fd.valid()) return std::nullopt;
  for (int attempt = 1; attempt <= 100; ++attempt) {
    const QByteArray name = CandidateName(base, attempt);
    struct stat taken {};
    if (::fstatat(trash.files.get(), name.constData(), &taken, AT_SYMLINK_NOFOLLOW) == 0) continue;
    if (NameRecord(record_file, info, name + ".trashinfo") == 0) {
      DiscardTemporaryFile(record_file, info);
      return TrashSlot(trash, name);
    }
    if (errno != EEXIST) break;
  }
  const int error = errno;
  DiscardTemporaryFile(record_file, info);
  errno = error;
  return std::nullopt;
}

}  // namespace

void TrashSlot::cancel() const {
  ::unlinkat(trash_->info.get(), (name_ + ".trashinfo").constData(), 0);
}

void TrashSlot::takeBack() const {
  ::unlinkat(trash_->files.get(), name_.constData(), 0);
  cancel();
}

QByteArray HomeTrashPath() { return DataHome() + "/Trash"; }

QByteArray TrashInfoText(const QByteArray& original_path, const QDateTime& deleted) {
  return "[Trash Info]\nPath=" + original_path.toPercentEncoding("/") +
         "\nDeletionDate=" + deleted.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).toLatin1() + '\n';
}

std::optional<TrashFolder> OpenHomeTrash() {
  const QByteArray path = HomeTrashPath();
  const QByteArray parent_path = FolderOf(path);
  QDir().mkpath(QString::fromLocal8Bit(parent_path));
  UniqueFd parent(::open(parent_path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!parent.valid()) return std::nullopt;
  return OpenTrashIn(parent.get(), path.mid(path.lastIndexOf('/') + 1).constData(), QByteArray(),
                     path);
}

std::optional<TrashFolder> OpenMountTrash(const QByteArray& top) {
  UniqueFd top_fd(::open(top.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!top_fd.valid()) return std::nullopt;
  const QByteArray uid = QByteArray::number(::geteuid());
  // An administrator's shared .Trash is used only when it is a real sticky
  // folder; otherwise .Trash-$uid is the user's own.
  struct stat shared {};
  if (::fstatat(top_fd.get(), ".Trash", &shared, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(shared.st_mode) &&
      (shared.st_mode & S_ISVTX)) {
    UniqueFd shared_trash(
        ::openat(top_fd.get(), ".Trash", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (shared_trash.valid()) {
      if (auto trash = OpenTrashIn(shared_trash.get(), uid.constData(), top,
                                   JoinedPath(top, ".Trash/" + uid)))
        return trash;
    }
  }
  return OpenTrashIn(top_fd.get(), (".Trash-" + uid).constData(), top,
                     JoinedPath(top, ".Trash-" + uid));
}

std::optional<TrashSlot> ReserveTrashSlot(const TrashFolder& trash, const QByteArray& original_path,
                                          const QDateTime& deleted) {
  const QByteArray base =
      LeadingBytesOf(original_path.mid(original_path.lastIndexOf('/') + 1), kLongestTrashName);
  // A mount's trash records the path relative to the mount's top, so the
  // record still holds when the disk is mounted elsewhere.
  const QByteArray recorded = trash.top.isEmpty() ? original_path : PathBelow(trash.top, original_path);
  return WriteRecord(trash, base, TrashInfoText(recorded, deleted));
}

}  // namespace quillorn
