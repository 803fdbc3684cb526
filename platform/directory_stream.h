#pragma once

#include <dirent.h>

#include <QByteArray>

#include "platform/failure.h"

namespace quillorn {

// The entries of one folder as the operating system hands them out, without
// "." and "..". Names are raw bytes, so any name the file system holds comes
// through unchanged.
class DirectoryStream {
 public:
  explicit DirectoryStream(const QByteArray& native_folder);
  ~DirectoryStream();
  DirectoryStream(const DirectoryStream&) = delete;
  DirectoryStream& operator=(const DirectoryStream&) = delete;

  bool isOpen() const { return dir_ != nullptr; }
  // The errno of the failed open.
  int openError() const { return openError_; }

  // The next entry, or nullptr after the last. Throws the read error.
  const dirent* next();

  // Whether an entry is itself a directory (links not followed). The
  // entry's type is used when the file system reports one; otherwise the
  // entry is stat'ed.
  bool isRealDirectory(const dirent& entry) const;

  // What a regular-file test makes of an entry: a regular file itself, a
  // symbolic link that leads to one, a regular file the listing gave no type
  // for (found by a lookup), or anything else (folders, devices, FIFOs,
  // sockets, dangling links, entries gone meanwhile).
  enum class FileKind { RegularFile, LinkToRegularFile, UntypedRegularFile, Other };
  // The entry's type as the listing reports it decides; only a link (where
  // it leads) or an entry of unreported type is looked up, relative to the
  // open folder, links followed.
  FileKind fileKindOf(const dirent& entry) const;

 private:
  bool statIsDirectory(const dirent& entry, int flags) const;
  bool statIsRegularFile(const dirent& entry, int flags) const;

  DIR* dir_ = nullptr;
  int openError_ = 0;
};

// The failure of a folder that cannot be listed: PermissionDenied (70) when
// access is refused, PathNotFound (76) when the folder is gone or is no
// folder, the general mapping otherwise.
Failure FolderListingFailure(int error_number);

// The regular-file test for an entry a listing gave with this type, the
// entry being name in native_folder: as DirectoryStream::fileKindOf, looked up by
// path where the type does not tell.
DirectoryStream::FileKind FileKindOfListed(unsigned char type, const QByteArray& native_folder,
                                           const char* name);

}  // namespace quillorn
