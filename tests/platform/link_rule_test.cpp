#include "platform/link_rule.h"

#include <gtest/gtest.h>

namespace quillorn {
namespace {

// Only kUser is the user asking, and the two other ids serve as owners of folders and links.
constexpr uid_t kUser = 1000;
constexpr uid_t kOther = 1001;
constexpr uid_t kRoot = 0;

// followed is the expected answer of MayFollowLink for a link owned by linkOwner in a folder with
// folderMode owned by folderOwner.
struct LinkCase {
  const char* what;
  mode_t folderMode;
  uid_t folderOwner;
  uid_t linkOwner;
  bool followed;
};

// A link is refused only when its folder is both sticky and writable by all and the link's owner
// is neither the asking user nor the folder's owner. The sticky 01775 case and the plain 0777 case
// therefore both allow other users' links.
TEST(LinkRule, FollowsALinkOnlyWhereTheKernelWould) {
  const LinkCase cases[] = {
      {"own link in a shared folder", 01777, kRoot, kUser, true},
      {"other user's link in a shared folder", 01777, kRoot, kOther, false},
      {"folder owner's link in a shared folder", 01777, kOther, kOther, true},
      {"root's link in root's shared folder", 01777, kRoot, kRoot, true},
      {"other user's link, folder writable by all but not sticky", 0777, kRoot, kOther, true},
      {"other user's link, sticky folder not writable by all", 01775, kRoot, kOther, true},
      {"other user's link in a private folder", 0755, kOther, kOther, true},
  };
  for (const LinkCase& c : cases) {
    // Only the owner and mode fields are set, and every other stat field stays zero.
    struct stat link {};
    struct stat folder {};
    link.st_uid = c.linkOwner;
    folder.st_mode = S_IFDIR | c.folderMode;
    folder.st_uid = c.folderOwner;
    EXPECT_EQ(MayFollowLink(link, folder, kUser), c.followed) << c.what;
  }
}

}  // namespace
}  // namespace quillorn
