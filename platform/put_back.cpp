/*
 * Undoes a run's writes after checking each output is untouched. FileNow fingerprints the regular
 * file at a path as device, inode, size, nanosecond modification time and content hash;
 * PutBackOldVersion and RemoveRunOutput compare that with the WrittenFile recorded for the run and
 * refuse on any difference. Putting back first renames the trash copy over the output; only when
 * that crosses file systems (EXDEV) does CopyBack copy it into a named temporary in the output's
 * folder and rename that into place, after which the trash copy is unlinked. Refusals come back as
 * reason text, empty meaning done.
 */
#include "platform/put_back.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/content_hash.h"
#include "platform/file_copy.h"
#include "platform/file_system.h"
#include "platform/temporary_file.h"
#include "platform/unique_fd.h"

namespace quillorn {
namespace {

QString Folder(const QString& path) {
  // No slash, or only the leading one, gives "/": "/a" gives "/", and "/x/y" gives "/x".
  const qsizetype slash = path.lastIndexOf(u'/');
  return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QByteArray NameIn(const QString& path) { return NativePath(path.mid(path.lastIndexOf(u'/') + 1)); }

WrittenFile Identity(const struct stat& info, quint64 hash) {
  // Modification time in whole nanoseconds: 5 s and 7 ns give 5000000007.
  return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
          qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec, hash};
}

QString Because(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The old version copied into a hidden temporary file beside the output,
// which then takes the output's place.
PutBackRefusal CopyBack(int trash_fd, int folder, const QByteArray& name) {
  TemporaryFile temporary = CreateTemporaryFile(folder, name, TemporaryKind::Named);
  if (!temporary.fd.valid()) return Because(errno);
  struct stat old {};
  const bool copied = ::fstat(trash_fd, &old) == 0 && CopyFileContent(trash_fd, temporary.fd.get()) &&
                      ::fchmod(temporary.fd.get(), old.st_mode & 07777) == 0 &&
                      ::fsync(temporary.fd.get()) == 0;
  // Saved before renameat can overwrite errno, so a failed copy step reports its own cause.
  const int error = errno;
  if (!copied || ::renameat(folder, temporary.name.constData(), folder, name.constData()) != 0) {
    const int rename_error = copied ? errno : error;
    DiscardTemporaryFile(temporary, folder);
    return Because(rename_error);
  }
  // Set once the temporary is in place, giving it the old version's access and modification times;
  // a failure here is not reported.
  const struct timespec times[2] = {old.st_atim, old.st_mtim};
  ::futimens(temporary.fd.get(), times);
  temporary.name.clear();
  return {};
}

}  // namespace

QString ChangedSinceTheRun() { return QStringLiteral("changed since the run"); }

std::optional<WrittenFile> FileNow(const QString& path) {
  // O_NOFOLLOW refuses a link and O_NONBLOCK keeps a FIFO from blocking the open; fstat then
  // refuses anything not regular.
  UniqueFd fd(::open(NativePath(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const std::optional<quint64> hash = HashOfFile(fd.get());
  if (!hash) return std::nullopt;
  return Identity(info, *hash);
}

PutBackRefusal PutBackOldVersion(const QString& trash_file, const QString& trash_info,
                                 const QString& output, const WrittenFile& written) {
  if (FileNow(output) != written) return ChangedSinceTheRun();
  UniqueFd trashed(::open(NativePath(trash_file).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat kept {};
  if (!trashed.valid() || ::fstat(trashed.get(), &kept) != 0 || !S_ISREG(kept.st_mode))
    return QStringLiteral("its old version is no longer in the trash");
  UniqueFd folder(::open(NativePath(Folder(output)).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return Because(errno);
  const QByteArray name = NameIn(output);
  if (::rename(NativePath(trash_file).constData(), NativePath(output).constData()) != 0) {
    if (errno != EXDEV) return Because(errno);
    if (PutBackRefusal refused = CopyBack(trashed.get(), folder.get(), name); !refused.isEmpty())
      return refused;
    ::unlink(NativePath(trash_file).constData());
  }
  ::unlink(NativePath(trash_info).constData());
  return {};
}

PutBackRefusal RemoveRunOutput(const QString& output, const WrittenFile& written) {
  if (FileNow(output) != written) return ChangedSinceTheRun();
  if (::unlink(NativePath(output).constData()) != 0) return Because(errno);
  return {};
}

}  // namespace quillorn
