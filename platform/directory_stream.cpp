/*
 * Wraps a POSIX directory handle that lists one folder's entries without "." and "..", and
 * classifies each entry as a directory or as a kind of regular file. The listing's d_type is
 * trusted when it is known. Only links and untyped entries are looked up: by fstatat relative to
 * the open folder, or, in FileKindOfListed, by stat on a joined path. Open and read errors become
 * Failure values through FolderListingFailure.
 */
#include "platform/directory_stream.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace quillorn {
namespace {

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

}  // namespace

DirectoryStream::DirectoryStream(const QByteArray& native_folder) {
  dir_ = ::opendir(native_folder.constData());
  // errno is saved at once, before any later call can overwrite it.
  if (!dir_) openError_ = errno;
}

DirectoryStream::~DirectoryStream() {
  if (dir_) ::closedir(dir_);
}

const dirent* DirectoryStream::next() {
  for (;;) {
    // readdir returns null both at the end and on an error, so errno is cleared first and checked
    // afterwards to tell the two apart.
    errno = 0;
    const dirent* entry = ::readdir(dir_);
    if (!entry) {
      if (errno != 0) throw FolderListingFailure(errno);
      return nullptr;
    }
    if (!IsDotOrDotDot(entry->d_name)) return entry;
  }
}

bool DirectoryStream::statIsDirectory(const dirent& entry, int flags) const {
  struct stat info {};
  return ::fstatat(::dirfd(dir_), entry.d_name, &info, flags) == 0 && S_ISDIR(info.st_mode);
}

bool DirectoryStream::isRealDirectory(const dirent& entry) const {
  // Without a reported type the entry is looked up with links not followed, so a link to a folder
  // is not taken for a folder.
  if (entry.d_type == DT_UNKNOWN) return statIsDirectory(entry, AT_SYMLINK_NOFOLLOW);
  return entry.d_type == DT_DIR;
}

bool DirectoryStream::statIsRegularFile(const dirent& entry, int flags) const {
  struct stat info {};
  return ::fstatat(::dirfd(dir_), entry.d_name, &info, flags) == 0 && S_ISREG(info.st_mode);
}

namespace {

// The regular-file test for an entry of type, where is_regular_file looks
// the entry up, links followed.
template <class Lookup>
DirectoryStream::FileKind KindOfEntry(unsigned char type, Lookup&& is_regular_file) {
  using FileKind = DirectoryStream::FileKind;
  switch (type) {
    case DT_REG: return FileKind::RegularFile;
    // The lookup follows the link, so a dangling link or a link to a folder gives Other.
    case DT_LNK: return is_regular_file() ? FileKind::LinkToRegularFile : FileKind::Other;
    // File systems that leave the type out of their listings.
    case DT_UNKNOWN: return is_regular_file() ? FileKind::UntypedRegularFile : FileKind::Other;
    default: return FileKind::Other;
  }
}

}  // namespace

DirectoryStream::FileKind DirectoryStream::fileKindOf(const dirent& entry) const {
  // Flags 0 make fstatat follow links.
  return KindOfEntry(entry.d_type, [&] { return statIsRegularFile(entry, 0); });
}

DirectoryStream::FileKind FileKindOfListed(unsigned char type, const QByteArray& native_folder,
                                           const char* name) {
  // The path is put together only for the few entries looked up.
  return KindOfEntry(type, [&] {
    struct stat info {};
    const QByteArray path = native_folder + '/' + name;
    return ::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
  });
}

Failure FolderListingFailure(int error_number) {
  // For example, EACCES and EPERM both become PermissionDenied, and ENOTDIR is reported like a
  // missing folder.
  switch (error_number) {
    case EACCES:
    case EPERM: return Failure(FailureKind::PermissionDenied);
    case ENOENT:
    case ENOTDIR: return Failure(FailureKind::PathNotFound);
    default: return FailureFromErrno(error_number);
  }
}

}  // namespace quillorn
