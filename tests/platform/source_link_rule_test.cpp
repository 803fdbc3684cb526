// Sources are reached under the same link rule as outputs: in a folder
// shared by all users, a link planted by another user is not followed,
// whatever fs.protected_symlinks says, on the way to the file or at its end.

#include <gtest/gtest.h>

#include <ostream>

#include "platform/failure.h"
#include "platform/real_file_system.h"
#include "support/shared_folder.h"
#include "support/temp_files.h"
#include "support/test_names.h"

namespace quillorn {
namespace {

using testing::kOtherUser;
using testing::SharedFolder;
using testing::TempFolder;

struct LinkCase {
  const char* what;
  mode_t folderMode;
  uid_t folderOwner;
  uid_t linkOwner;
  bool linkOnTheWay;  // the link names a folder on the way, not the file
  bool followed;
};

const uid_t kRunner = ::geteuid();

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.what; }

const LinkCase kCases[] = {
    {"another user's link to the file, in a shared folder", 01777, kRunner, kOtherUser, false, false},
    {"another user's link to a folder on the way, in a shared folder", 01777, kRunner, kOtherUser,
     true, false},
    {"own link in a shared folder", 01777, kRunner, kRunner, false, true},
    {"own link to a folder on the way, in a shared folder", 01777, kRunner, kRunner, true, true},
    {"the shared folder's owner's link", 01777, kOtherUser, kOtherUser, false, true},
    {"another user's link in a folder writable by all but not sticky", 0777, kRunner, kOtherUser,
     false, true},
};

// The text of the file the case's path reaches: whole, and as a stream.
QByteArray ReadWhole(const QString& path) { return RealFileSystem().readWholeFile(path); }

QByteArray ReadStreamed(const QString& path) {
  const auto source = RealFileSystem().openSource(path);
  char buffer[64];
  return QByteArray(buffer, source->read(buffer, sizeof buffer));
}

class SourceLinkRuleTest : public ::testing::TestWithParam<LinkCase> {
 protected:
  TempFolder base;

  // The path the case reads: through its link to secret.log, kept in a
  // private folder.
  QString plantedPath() {
    const QString secret = base.write("secret.log", "secret");
    const LinkCase& c = GetParam();
    const SharedFolder shared(base.file("shared"), c.folderMode, c.folderOwner);
    EXPECT_TRUE(shared.made());
    if (c.linkOnTheWay) return shared.plantLink("folder", base.path(), c.linkOwner) + "/secret.log";
    return shared.plantLink("x.log", secret, c.linkOwner);
  }
};

TEST_P(SourceLinkRuleTest, ALinkIsFollowedOnlyWhereTheKernelRuleWould) {
  const QString path = plantedPath();
  ASSERT_FALSE(path.isEmpty());
  for (const auto& read : {ReadWhole, ReadStreamed}) {
    if (GetParam().followed) {
      EXPECT_EQ(read(path), QByteArray("secret"));
      continue;
    }
    try {
      read(path);
      ADD_FAILURE() << "followed";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind(), FailureKind::LinkNotFollowed);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Links, SourceLinkRuleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return testing::AsTestName(info.param.what); });

}  // namespace
}  // namespace quillorn
