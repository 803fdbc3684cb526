/*
 * Follows any link outside a sticky, world-writable folder; inside one, it follows only links
 * owned by the user or by the folder's owner.
 */
#include "platform/link_rule.h"

namespace quillorn {

bool MayFollowLink(const struct stat& link, const struct stat& folder, uid_t user) {
  const bool shared_folder = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return !shared_folder || link.st_uid == user || link.st_uid == folder.st_uid;
}

}  // namespace quillorn
