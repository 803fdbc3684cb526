#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <optional>

#include "platform/unique_fd.h"

namespace quillorn {

// The file a path finally names: a name in a folder held open, so that
// everything after is done relative to that folder.
struct WalkedPath {
  SharedFd folder;           // O_PATH
  QByteArray folderPath;     // as walked, for when /proc cannot name the folder
  QByteArray name;
  std::optional<struct stat> existing;  // nothing when no file is there yet
  // The folder is the run's output folder, held open for the run
  // (platform/output_folder.h): its stale temporaries are gone already,
  // and it is known whether it gives new files a default ACL.
  bool heldFolder = false;
  bool folderHasDefaultAcl = false;
  // Its file system is one whose syncfs() makes every file written on it
  // durable, so a batch of files needs no fsync() each.
  bool folderSyncsWhole = false;
};

// Walks native_path one name at a time, following symbolic links on the
// way and at its end, and holding every link to the kernel's
// protected_symlinks rule (platform/link_rule.h) whatever the sysctl says.
// The last name need not exist. Throws Failure: LinkNotFollowed for a link
// the rule refuses, PathNotFound for a missing folder or too many links,
// PathFileAccessError for a path that names a folder by its form ("dir/"),
// and the system's error otherwise.
WalkedPath WalkPath(const QByteArray& native_path);

}  // namespace quillorn
