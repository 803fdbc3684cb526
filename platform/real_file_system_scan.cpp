// The folder-scan services of the Linux file system: the kind of a path,
// and the sub-folders and matching files of a folder.

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/code_page.h"
#include "platform/directory_stream.h"
#include "platform/failure.h"
#include "platform/name_order.h"
#include "platform/paths.h"
#include "platform/pseudo_file_system.h"
#include "platform/real_file_system.h"
#include "platform/wildcard.h"

namespace quillorn {
namespace {

// The last name of a path, trailing separators ignored ("/a/b/" gives "b").
QStringView LastName(QStringView path) {
  while (path.size() > 1 && path.endsWith(kPathSeparator)) path.chop(1);
  const qsizetype slash = path.lastIndexOf(kPathSeparator);
  return slash < 0 ? path : path.sliced(slash + 1);
}

// Names beginning with "." are hidden by convention; "." and ".." are not
// names but references.
bool IsDotName(QStringView name) { return name.startsWith(u'.') && name != u"." && name != u".."; }

}  // namespace

PathKind LinuxFileSystem::pathKind(const QString& path) {
  const QByteArray native = NativePath(path);
  struct stat own {};
  if (::lstat(native.constData(), &own) != 0) ThrowErrno(errno);

  PathKind kind;
  const QStringView name = LastName(path);
  kind.dotName = IsDotName(name);
  kind.link = S_ISLNK(own.st_mode);
  struct stat target = own;
  // A dangling link is described by the link alone.
  if (kind.link && ::stat(native.constData(), &target) != 0) target = own;
  kind.directory = S_ISDIR(target.st_mode);
  kind.regularFile = S_ISREG(target.st_mode);
  // Only folders are asked about their file system: it costs a call, and
  // only a folder's matters to the scan.
  if (kind.directory) {
    kind.lostAndFound = name == u"lost+found";
    kind.kernelFileSystem = IsOnKernelPseudoFileSystem(native);
  }
  return kind;
}

QStringList LinuxFileSystem::subFolderNames(const QString& folder) {
  const QByteArray native = NativePath(folder);
  DirectoryStream directory(native);
  if (!directory.isOpen()) throw FolderListingFailure(directory.openError());
  QStringList names;
  // The other entries, for the scan's file listing of this folder to come.
  ListedEntries others;
  while (const dirent* entry = directory.next()) {
    // Links to folders are left out so that a link loop cannot make the
    // scan endless.
    if (directory.isRealDirectory(*entry))
      names.append(PathFromNative(entry->d_name));
    else
      others.add(entry->d_name, entry->d_type);
  }
  recentListings_.keep(ListingKey(native), std::move(others));
  SortNamesForScan(names);
  return names;
}

QList<ListedFile> LinuxFileSystem::regularFilesMatching(const QString& folder,
                                                        const QString& pattern) {
  const QByteArray native = NativePath(folder);
  const bool every_name = MatchesEveryName(pattern);
  QList<ListedFile> found;
  const auto consider = [&](const char* raw_name, const auto& kind_of) {
    QString name = PathFromNative(raw_name);
    // The name is matched first: it costs no lookup, the type may.
    if (!every_name && !MatchesWildcard(name, pattern)) return;
    const DirectoryStream::FileKind kind = kind_of();
    if (kind == DirectoryStream::FileKind::Other) return;
    found.append(ListedFile{std::move(name), std::nullopt});
    if (kind == DirectoryStream::FileKind::UntypedRegularFile) return;
    // What pathKind() tells of a regular file, reached directly or through
    // a link.
    found.back().kind = PathKind{.dotName = IsDotName(found.back().name),
                                 .link = kind == DirectoryStream::FileKind::LinkToRegularFile,
                                 .regularFile = true};
  };
  if (std::optional<ListedEntries> listed = recentListings_.take(ListingKey(native))) {
    // Listed a moment ago, for its sub-folders.
    const QByteArray listed_folder = ListingKey(native);
    for (qsizetype i = 0; i < listed->size(); ++i) {
      const char* name = listed->nameAt(i);
      consider(name, [&] { return FileKindOfListed(listed->typeAt(i), listed_folder, name); });
    }
  } else {
    // A folder that cannot be opened has no files to find, as with a
    // directory search that finds nothing.
    DirectoryStream directory(native);
    if (!directory.isOpen()) return {};
    while (const dirent* entry = directory.next())
      consider(entry->d_name, [&] { return directory.fileKindOf(*entry); });
  }
  std::sort(found.begin(), found.end(), [](const ListedFile& a, const ListedFile& b) {
    return ComesFirstInScan(a.name, b.name);
  });
  return found;
}

}  // namespace quillorn
