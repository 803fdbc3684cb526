#include "platform/journal_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <algorithm>
#include <cerrno>

#include "platform/file_system.h"

namespace quillorn {
namespace {

const QString kSuffix = QStringLiteral(".jsonl");

QString StateHome() {
  const QString state_home = qEnvironmentVariable("XDG_STATE_HOME");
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
  for (qsizetype slash = native.indexOf('/', 1);; slash = native.indexOf('/', slash + 1)) {
    const QByteArray prefix = slash < 0 ? native : native.left(slash);
    if (::mkdir(prefix.constData(), 0700) != 0 && errno != EEXIST) return false;
    if (slash < 0) return true;
  }
}

QString JournalPath(const QString& folder, const QString& id) { return folder + u'/' + id + kSuffix; }

// A journal id names a file in the folder and nothing else.
bool IsPlainId(const QString& id) {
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
                     O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd.valid()) return std::nullopt;
  return JournalFile(std::move(fd));
}

std::optional<JournalFile> JournalFile::OpenExisting(const QString& folder, const QString& id) {
  if (!IsPlainId(id)) {
    errno = EINVAL;
    return std::nullopt;
  }
  UniqueFd fd(::open(NativePath(JournalPath(folder, id)).constData(),
                     O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return std::nullopt;
  return JournalFile(std::move(fd));
}

bool JournalFile::append(QByteArrayView lines) {
  qsizetype done = 0;
  while (done < lines.size()) {
    const ssize_t wrote = ::write(fd_.get(), lines.data() + done, size_t(lines.size() - done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += wrote;
  }
  return true;
}

QStringList JournalIds(const QString& folder) {
  QStringList ids;
  const QStringList names =
      QDir(folder).entryList({QStringLiteral("*") + kSuffix}, QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString& name : names) ids.append(name.chopped(kSuffix.size()));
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
    if (got == 0) return text;
    text.append(buffer, got);
  }
}

void KeepNewestJournals(const QString& folder, int keep) {
  const QStringList ids = JournalIds(folder);
  for (qsizetype i = keep; i < ids.size(); ++i)
    ::unlink(NativePath(JournalPath(folder, ids[i])).constData());
}

QString NewRunId(const QDateTime& started) {
  return started.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + u'-' +
         QString::number(::getpid());
}

}  // namespace quillorn
