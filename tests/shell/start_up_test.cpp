/*
 * Tests GetDefaultOutputFolder and VisitWebSiteAtRandom. GetDefaultOutputFolder takes the desktop
 * folder when it exists as a folder, otherwise the home folder, with a final slash.
 * VisitWebSiteAtRandom seeds the random source from the seconds since midnight and opens the
 * product web site on one draw out of a hundred. The folder tests check existence with the real
 * LinuxFileSystem on a temporary folder, while the fake desktop supplies the folder names.
 */
#include "shell/start_up.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/failure.h"
#include "platform/real_file_system.h"
#include "platform/product.h"
#include "support/test_platform.h"

namespace quillorn {
namespace {

using testing::FakeClock;
using testing::FakeDesktop;
using testing::ScriptedRandom;

class DefaultOutputFolderTest : public ::testing::Test {
 protected:
  // The Desktop folder is created inside the temporary root. Home points at the root, so the
  // fallback is a folder that exists.
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    ASSERT_TRUE(QDir(root_.path()).mkdir(QStringLiteral("Desktop")));
    desktop_.desktop = existing();
    desktop_.home = root_.path();
  }

  QString existing() const { return root_.filePath(QStringLiteral("Desktop")); }
  QString missing() const { return root_.filePath(QStringLiteral("Missing")); }

  QTemporaryDir root_;
  FakeDesktop desktop_;
  LinuxFileSystem files_;
};

TEST_F(DefaultOutputFolderTest, IsTheDesktopFolderWithAFinalSlash) {
  // The desktop folder is returned with one slash added.
  EXPECT_EQ(GetDefaultOutputFolder(desktop_, files_), existing() + QStringLiteral("/"));
}

TEST_F(DefaultOutputFolderTest, IsTheHomeFolderWhenTheDesktopFolderIsMissingOrUnknown) {
  // A path that does not exist and an empty path both fall back to home.
  for (const QString& desktop_folder : {missing(), QString()}) {
    desktop_.desktop = desktop_folder;
    EXPECT_EQ(GetDefaultOutputFolder(desktop_, files_), root_.path() + QStringLiteral("/"));
  }
}

// A home of "/" is returned as "/", not "//".
TEST_F(DefaultOutputFolderTest, RootFolderGetsNoSecondSlash) {
  desktop_.desktop = missing();
  desktop_.home = QStringLiteral("/");
  EXPECT_EQ(GetDefaultOutputFolder(desktop_, files_), QStringLiteral("/"));
}

// A plain file at the desktop path also falls back to home, so the check is for a folder and not
// just for something existing.
TEST_F(DefaultOutputFolderTest, DesktopThatIsAFileDoesNotCount) {
  QFile file(root_.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  desktop_.desktop = file.fileName();
  EXPECT_EQ(GetDefaultOutputFolder(desktop_, files_), root_.path() + QStringLiteral("/"));
}

// With no usable desktop folder and an empty home, the call throws InvalidArgument and returns
// nothing.
TEST_F(DefaultOutputFolderTest, FailsWithAnInvalidArgumentWhenNeitherFolderExists) {
  desktop_.desktop = missing();
  desktop_.home = QString();
  try {
    GetDefaultOutputFolder(desktop_, files_);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::InvalidArgument);
  }
}

TEST(VisitWebSiteAtRandomTest, SeedsFromTheSecondsSinceMidnight) {
  FakeClock clock;
  ScriptedRandom random;
  FakeDesktop desktop;
  clock.seconds = 45296;  // 12:34:56
  VisitWebSiteAtRandom(clock, random, desktop);
  // The seed is the seconds count passed on unchanged.
  EXPECT_EQ(random.seededWith, 45296u);
}

// The draw is the random number times 100, its fraction dropped, plus one;
// only a draw of 7 opens the web site.
struct DrawCase {
  double random;
  bool opensWebSite;
};

class WebSiteDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(WebSiteDrawTest, OpensTheWebSiteOnlyOnADrawOfSeven) {
  FakeClock clock;
  ScriptedRandom random;
  FakeDesktop desktop;
  random.draws = {GetParam().random};

  VisitWebSiteAtRandom(clock, random, desktop);

  // A hit opens exactly one address, kProductWebSite. A miss opens nothing.
  const std::vector<QUrl> expected =
      GetParam().opensWebSite ? std::vector<QUrl>{QUrl(kProductWebSite)} : std::vector<QUrl>{};
  EXPECT_EQ(desktop.opened, expected) << "random number " << GetParam().random;
}

// 0.06 gives 6+1 = 7 and 0.0699 gives 6.99, which drops to 6, giving 7. 0.0599 gives 6, 0.07 gives
// 8, 0.0 gives 1 and 0.9999 gives 100.
INSTANTIATE_TEST_SUITE_P(Draws, WebSiteDrawTest,
                         ::testing::Values(DrawCase{0.06, true}, DrawCase{0.0699, true},
                                           DrawCase{0.0599, false}, DrawCase{0.07, false},
                                           DrawCase{0.0, false}, DrawCase{0.9999, false}));

}  // namespace
}  // namespace quillorn
