#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace quillorn {

// Whether a symbolic link may be followed on the way to an output or a
// source, by the rule the kernel applies when fs.protected_symlinks is on:
// in a folder that is sticky and writable by everyone (/tmp and the like)
// another user can plant a link, so such a link is followed only when it
// belongs to the user running the program or to the folder's owner.
// Applied whatever the sysctl says, because the program resolves those
// links itself (platform/path_walk.h).
bool MayFollowLink(const struct stat& link, const struct stat& folder, uid_t user);

}  // namespace quillorn
