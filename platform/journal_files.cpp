/*
 * Keeps run journals as files named by id plus ".jsonl" in a state folder, and lists, reads and
 * prunes them. A JournalFile copies appended lines into a shared mapping while reserve() can grow
 * the file in mebibyte steps, and falls back to pwrite() for good once it cannot; used_ marks the
 * bytes appended and reserved_ the file's size, and close() cuts the file back to used_. Reopening
 * a journal and reading one both pass over the zero bytes that a killed run left in its reserved
 * room.
 */
#include "platform/journal_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/file_system.h"

namespace quillorn {
namespace {

const QString kSuffix = QStringLiteral(".jsonl");

// The largest journal kept in a mapping, and the steps its room grows by.
constexpr qint64 kMappedBytes = qint64(1) << 30;
constexpr qint64 kReserveStep = qint64(1) << 20;

QString StateHome() {
  const QString state_home = qEnvironmentVariable("XDG_STATE_HOME");
  // Only an absolute XDG_STATE_HOME is used; when HOME is unset as well, the password entry of the
  // effective user supplies the home.
  if (state_home.startsWith(u'/')) return state_home;
  QString home = qEnvironmentVariable("HOME");
  if (home.isEmpty()) {
    if (const passwd* entry = ::getpwuid(::geteuid())) home = PathFromNative(entry->pw_dir);
  }
  return home + QStringLiteral("/.local/state");
}

// Makes each missing folder of path, the new ones open to the user alone.
bool MakeFolders(const QString& path) {
  QByteArray native = NativePath(path);
  // The search starts past the leading slash: for "/a/b" it makes "/a", then "/a/b", and accepts
  // folders already there, whose modes are left as they are.
  for (qsizetype slash = native.indexOf('/', 1);; slash = native.indexOf('/', slash + 1)) {
    const QByteArray prefix = slash < 0 ? native : native.left(slash);
    if (::mkdir(prefix.constData(), 0700) != 0 && errno != EEXIST) return false;
    if (slash < 0) return true;
  }
}

QString JournalPath(const QString& folder, const QString& id) { return folder + u'/' + id + kSuffix; }

// A journal id names a file in the folder and nothing else.
bool IsPlainId(const QString& id) {
  // These refusals keep JournalPath inside folder.
  return !id.isEmpty() && !id.contains(u'/') && id != u"." && id != u"..";
}

}  // namespace

QString RunJournalFolder() { return StateHome() + QStringLiteral("/quillorn/runs"); }

std::optional<JournalFile> JournalFile::Create(const QString& folder, const QString& id) {
  if (!IsPlainId(id)) {
    errno = EINVAL;
    return std::nullopt;
  }
  if (!MakeFolders(folder)) return std::nullopt;
  UniqueFd fd(::open(NativePath(JournalPath(folder, id)).constData(),
                     O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd.valid()) return std::nullopt;
  return JournalFile(std::move(fd), 0);
}

std::optional<JournalFile> JournalFile::OpenExisting(const QString& folder, const QString& id) {
  if (!IsPlainId(id)) {
    errno = EINVAL;
    return std::nullopt;
  }
  UniqueFd fd(::open(NativePath(JournalPath(folder, id)).constData(),
                     O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  // A killed run's journal ends in reserved room: the new lines go after
  // its last byte that is not zero.
  qint64 end = info.st_size;
  char buffer[4096];
  // Scans back up to 4096 bytes at a time: a chunk that is all zero moves end to that chunk's
  // start, and the first non-zero byte found from the end puts end just past it. A short read
  // fails the open.
  while (end > 0) {
    const qint64 from = std::max<qint64>(0, end - qint64(sizeof buffer));
    const ssize_t got = ::pread(fd.get(), buffer, size_t(end - from), from);
    if (got != end - from) return std::nullopt;
    qint64 last = got;
    while (last > 0 && buffer[last - 1] == 0) --last;
    if (last > 0) {
      end = from + last;
      break;
    }
    end = from;
  }
  // Cutting off the zeros makes reserved_ equal used_, so the next reserve() grows from the real
  // end.
  if (::ftruncate(fd.get(), end) != 0) return std::nullopt;
  return JournalFile(std::move(fd), end);
}

JournalFile::JournalFile(UniqueFd fd, qint64 end) : fd_(std::move(fd)), reserved_(end), used_(end) {
  void* map = ::mmap(nullptr, kMappedBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd_.get(), 0);
  // The whole kMappedBytes is mapped whatever the file's size; when mmap fails, map_ stays null
  // and every append goes through pwrite().
  if (map != MAP_FAILED) map_ = static_cast<char*>(map);
}

JournalFile::JournalFile(JournalFile&& other) noexcept
    : fd_(std::move(other.fd_)),
      map_(std::exchange(other.map_, nullptr)),
      reserved_(other.reserved_),
      used_(other.used_) {}

JournalFile& JournalFile::operator=(JournalFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::move(other.fd_);
    map_ = std::exchange(other.map_, nullptr);
    reserved_ = other.reserved_;
    used_ = other.used_;
  }
  return *this;
}

JournalFile::~JournalFile() { close(); }

void JournalFile::close() {
  if (map_) ::munmap(map_, kMappedBytes);
  map_ = nullptr;
  // Drops the room reserved past the last line; the result of ftruncate is not checked.
  if (fd_.valid() && reserved_ > used_) ::ftruncate(fd_.get(), used_);
}

// Room on disk up to end, reserved in whole steps: a line copied into the
// mapping then never meets a full disk, which would end the process.
bool JournalFile::reserve(qint64 end) {
  if (end <= reserved_) return true;
  if (end > kMappedBytes) return false;
  // Rounds up to a whole step: an end of 1,500,000 gives 2,548,575 / 1,048,576 = 2 steps, so room
  // is 2,097,152.
  const qint64 room = std::min(kMappedBytes, (end + kReserveStep - 1) / kReserveStep * kReserveStep);
  // Mode 0 allocates the range and extends the file's size to room.
  if (::fallocate(fd_.get(), 0, 0, room) != 0) return false;
  reserved_ = room;
  return true;
}

bool JournalFile::writeAt(QByteArrayView lines) {
  qsizetype done = 0;
  while (done < lines.size()) {
    const ssize_t wrote =
        ::pwrite(fd_.get(), lines.data() + done, size_t(lines.size() - done), used_ + done);
    // An interrupted call is retried and a short write continues from done; used_ advances only
    // once every byte is written.
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += wrote;
  }
  used_ += done;
  return true;
}

bool JournalFile::append(QByteArrayView lines) {
  if (map_ && reserve(used_ + lines.size())) {
    std::memcpy(map_ + used_, lines.data(), size_t(lines.size()));
    used_ += lines.size();
    return true;
  }
  // No room can be reserved: from here on every line is written.
  if (map_) {
    ::munmap(map_, kMappedBytes);
    map_ = nullptr;
  }
  return writeAt(lines);
}

QStringList JournalIds(const QString& folder) {
  QStringList ids;
  const QStringList names =
      QDir(folder).entryList({QStringLiteral("*") + kSuffix}, QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString& name : names) ids.append(name.chopped(kSuffix.size()));
  // QDir sorts names in ascending order, and ids begin with a zero-padded UTC time, so reversing
  // the list puts the newest first.
  std::reverse(ids.begin(), ids.end());
  return ids;
}

std::optional<QByteArray> ReadJournalText(const QString& folder, const QString& id) {
  if (!IsPlainId(id)) return std::nullopt;
  UniqueFd fd(::open(NativePath(JournalPath(folder, id)).constData(),
                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  QByteArray text;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) {
      // A killed run's reserved room.
      qsizetype end = text.size();
      while (end > 0 && text[end - 1] == 0) --end;
      text.truncate(end);
      return text;
    }
    text.append(buffer, got);
  }
}

void KeepNewestJournals(const QString& folder, int keep) {
  const QStringList ids = JournalIds(folder);
  // With keep 3 and five ids, ids[3] and ids[4], the two oldest, are unlinked; failures are
  // ignored.
  for (qsizetype i = keep; i < ids.size(); ++i)
    ::unlink(NativePath(JournalPath(folder, ids[i])).constData());
}

QString NewRunId(const QDateTime& started) {
  // The process id tells apart runs started in the same millisecond.
  return started.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + u'-' +
         QString::number(::getpid());
}

}  // namespace quillorn
