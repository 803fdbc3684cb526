/*
 * Resolves a path one name at a time, using fstatat and O_PATH opens relative to a held folder, so
 * each step is judged against the folder actually reached. Names wait in a deque, and a link the
 * rule allows puts its text's names at the front, restarting from the root when that text is
 * absolute. The walk stops at the last name, whether or not it exists, with that name's folder
 * open and its path text kept beside it.
 */
#include "platform/path_walk.h"

#include <fcntl.h>
#include <unistd.h>

#include <QList>
#include <cerrno>
#include <climits>
#include <deque>

#include "platform/failure.h"
#include "platform/link_rule.h"

namespace quillorn {
namespace {

// Linux's own limit on links followed in one path.
constexpr int kMostLinksFollowed = 40;

// The names of path in order; empty names and "." say nothing and are left out.
std::deque<QByteArray> NamesOf(const QByteArray& path) {
  std::deque<QByteArray> names;
  // For example "a//./b" yields a and b; ".." is kept, so the kernel resolves it against the
  // folder held at that step.
  for (const QByteArray& name : path.split('/'))
    if (!name.isEmpty() && name != ".") names.push_back(name);
  return names;
}

UniqueFd OpenStart(bool absolute) {
  UniqueFd start(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!start.valid()) ThrowErrno(errno);
  return start;
}

QByteArray StartPath(bool absolute) {
  if (absolute) return "/";
  char cwd[PATH_MAX];
  // If getcwd fails, the starting folder's path text stays ".".
  return ::getcwd(cwd, sizeof cwd) ? QByteArray(cwd) : QByteArray(".");
}

QByteArray Joined(const QByteArray& folder, const QByteArray& name) {
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The text of the link `name` in folder, once the rule allows following it.
QByteArray FollowedLink(int folder, const QByteArray& name, const struct stat& link) {
  struct stat folder_info {};
  if (::fstat(folder, &folder_info) != 0) ThrowErrno(errno);
  if (!MayFollowLink(link, folder_info, ::geteuid())) throw Failure(FailureKind::LinkNotFollowed);
  char buffer[PATH_MAX];
  const ssize_t length = ::readlinkat(folder, name.constData(), buffer, sizeof buffer);
  if (length < 0) ThrowErrno(errno);
  if (length == 0) throw Failure(FailureKind::PathNotFound);
  return QByteArray(buffer, length);
}

}  // namespace

WalkedPath WalkPath(const QByteArray& native_path) {
  if (native_path.isEmpty()) throw Failure(FailureKind::PathNotFound);
  if (native_path.endsWith('/')) throw Failure(FailureKind::PathFileAccessError);
  std::deque<QByteArray> names = NamesOf(native_path);
  const bool absolute = native_path.startsWith('/');
  WalkedPath target{OpenStart(absolute), StartPath(absolute), {}, std::nullopt};
  int links = 0;
  while (!names.empty()) {
    const QByteArray name = names.front();
    names.pop_front();
    const bool last = names.empty();
    struct stat info {};
    // AT_SYMLINK_NOFOLLOW makes a link show as a link, so it is judged rather than followed
    // unseen.
    if (::fstatat(target.folder.get(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      // Only the last name may be missing: the caller gets its folder and name to create it there.
      if (errno == ENOENT && last) {
        target.name = name;
        return target;
      }
      if (errno == ENOENT) throw Failure(FailureKind::PathNotFound);
      ThrowErrno(errno);
    }
    if (S_ISLNK(info.st_mode)) {
      // The 41st link in one walk fails, so a loop of links ends.
      if (++links > kMostLinksFollowed) throw Failure(FailureKind::PathNotFound);
      const QByteArray link = FollowedLink(target.folder.get(), name, info);
      if (link.startsWith('/')) {
        target.folder = OpenStart(true);
        target.folderPath = "/";
      }
      const std::deque<QByteArray> link_names = NamesOf(link);
      // Link names go first, so "a/l/c" with l pointing to "x/y" goes on with x, y, c from the
      // folder that holds l.
      names.insert(names.begin(), link_names.begin(), link_names.end());
      continue;
    }
    if (last) {
      target.name = name;
      target.existing = info;
      return target;
    }
    if (!S_ISDIR(info.st_mode)) throw Failure(FailureKind::PathNotFound);
    // O_NOFOLLOW refuses the name if it was swapped for a link after fstatat looked at it.
    UniqueFd next(::openat(target.folder.get(), name.constData(),
                           O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.valid()) ThrowErrno(errno);
    target.folder = std::move(next);
    target.folderPath = Joined(target.folderPath, name);
  }
  // The path, or a link's text, named the root or the starting folder itself.
  throw Failure(FailureKind::PathFileAccessError);
}

}  // namespace quillorn
