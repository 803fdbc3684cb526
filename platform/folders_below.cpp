/*
 * Makes a chain of folders below an existing folder while holding an open descriptor on each
 * level, so each name is made and entered relative to the level above and no later step goes back
 * through a path string. The start is resolved by WalkPath and opened without following its last
 * name; each later name is made with mkdirat where missing, then opened with O_NOFOLLOW.
 */
#include "platform/folders_below.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QList>
#include <cerrno>

#include "platform/failure.h"
#include "platform/path_walk.h"
#include "platform/unique_fd.h"

namespace quillorn {
namespace {

UniqueFd OpenWalkedFolder(const QByteArray& folder) {
  const WalkedPath walked = WalkPath(folder);
  if (!walked.existing) throw Failure(FailureKind::PathNotFound);
  if (!S_ISDIR(walked.existing->st_mode)) throw Failure(FailureKind::PathNotFound);
  UniqueFd opened(::openat(walked.folder.get(), walked.name.constData(),
                           O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!opened.valid()) ThrowErrno(errno);
  return opened;
}

// The folder `name` inside parent, made where missing; never through a link.
UniqueFd EnteredFolder(int parent, const QByteArray& name) {
  // EEXIST is accepted so that existing folders are reused; an existing file under that name then
  // fails the O_DIRECTORY open below.
  if (::mkdirat(parent, name.constData(), 0777) != 0 && errno != EEXIST) ThrowErrno(errno);
  UniqueFd entered(
      ::openat(parent, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (entered.valid()) return entered;
  // Saved before fstatat, which may change errno, so the error thrown is the one from the open.
  const int error = errno;
  struct stat info {};
  if (::fstatat(parent, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
    throw Failure(FailureKind::LinkNotFollowed,
                  QStringLiteral("Link not followed: a folder below the output folder is a link"));
  ThrowErrno(error);
}

}  // namespace

void MakeFoldersBelow(const QByteArray& folder, const QByteArray& below) {
  UniqueFd current = OpenWalkedFolder(folder);
  // Empty pieces from doubled, leading or trailing slashes are skipped: "a//b/" enters a, then b.
  for (const QByteArray& name : below.split('/')) {
    if (name.isEmpty()) continue;
    if (name == "." || name == "..") throw Failure(FailureKind::PathNotFound);
    current = EnteredFolder(current.get(), name);
  }
}

}  // namespace quillorn
