#pragma once

#include <sys/stat.h>

#include "platform/file_system.h"

namespace quillorn {

// What makes a finished output open to whom it is, given to the file that
// is about to take the output's place. Nothing here opens an output to
// more users than the file it replaces, or a new one to more users than
// its source.
//
// A file system that keeps no modes (a FUSE file system without chmod
// answers ENOSYS, others EOPNOTSUPP) leaves the file the mode it was
// created with, as it leaves a copy's; that is no failure. Any other
// refusal of a mode is.

// Gives the file open as fd the mode of a new output made from a source
// with these permission bits: the source's read, write and execute bits
// (never setuid, setgid or sticky) with write for the owner, so that the
// next run may replace what this one wrote; without a source, 0666. Either
// less the umask. Throws Failure.
void SettleNewOutput(int fd, SourcePermissions source);

// That mode before the umask.
mode_t NewOutputMode(SourcePermissions source);

// Gives the file open as fd what the output it is to replace has: its
// owner and group where the user may keep them, its mode without setuid
// and setgid, and its extended attributes and access ACL (or no ACL where
// it has none; platform/extended_attributes.h). old is the old output's
// status, old_fd the old output open for reading, or -1 where it could not
// be opened: then only the owner and mode are taken over. Throws Failure.
void TakeOverAttributes(int fd, const struct stat& old, int old_fd);

}  // namespace quillorn
