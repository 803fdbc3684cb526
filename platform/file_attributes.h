#pragma once

#include <sys/stat.h>

namespace quillorn {

// What makes a finished output open to whom it is, given to the file that
// is about to take the output's place.
//
// A file system that keeps no modes (a FUSE file system without chmod
// answers ENOSYS, others EOPNOTSUPP) leaves the file the mode it was
// created with, as it leaves a copy's; that is no failure. Any other
// refusal of a mode is.

// Gives the file open as fd the mode of a new file: 0666 less the umask.
// Throws Failure.
void SettleNewOutput(int fd);

// Gives the file open as fd what the output it is to replace has: its
// owner and group where the user may keep them, and its mode without
// setuid and setgid. old is the old output's status. Throws Failure.
void TakeOverAttributes(int fd, const struct stat& old);

}  // namespace quillorn
