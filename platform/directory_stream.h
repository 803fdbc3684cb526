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

  // Whether an entry is a directory: itself (links not followed) or what it
  // leads to (links followed). The entry's type is used when the file
  // system reports one; otherwise the entry is stat'ed.
  bool isRealDirectory(const dirent& entry) const;
  bool leadsToDirectory(const dirent& entry) const;

 private:
  bool statIsDirectory(const dirent& entry, int flags) const;

  DIR* dir_ = nullptr;
  int openError_ = 0;
};

// The failure of a folder that cannot be listed: PermissionDenied (70) when
// access is refused, PathNotFound (76) when the folder is gone or is no
// folder, the general mapping otherwise.
Failure FolderListingFailure(int error_number);

}  // namespace quillorn
