// Making the folders below an output folder that a tree's outputs go into:
// made where missing, found where there, and never through a link.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/failure.h"
#include "platform/file_system.h"
#include "support/temp_files.h"

namespace quillorn {
namespace {

using testing::TempFolder;

TEST(MakeFoldersBelowTest, MakesWhatIsMissingAndKeepsWhatIsThere) {
  TempFolder out;
  ASSERT_TRUE(QDir(out.path()).mkdir("a"));
  const QString kept = out.write("a/kept.txt", "kept");
  ASSERT_FALSE(kept.isEmpty());
  RealFileSystem().makeFoldersBelow(out.path(), "a/b/c");
  EXPECT_TRUE(QFileInfo(out.file("a/b/c")).isDir());
  EXPECT_EQ(TempFolder::read(kept), "kept");
  RealFileSystem().makeFoldersBelow(out.path(), "a/b/c");  // all there already
  EXPECT_TRUE(QFileInfo(out.file("a/b/c")).isDir());
}

// A link below the output folder could send a write anywhere: it is
// neither followed nor replaced, whoever owns it and wherever it leads.
TEST(MakeFoldersBelowTest, FollowsNoLinkBelowTheOutputFolder) {
  TempFolder out, elsewhere;
  ASSERT_TRUE(QDir(out.path()).mkdir("a"));
  ASSERT_TRUE(QFile::link(elsewhere.path(), out.file("a/b")));
  ASSERT_TRUE(QFile::link(out.file("missing"), out.file("dangling")));
  struct Case {
    QString below;
    FailureKind kind;
  };
  const Case cases[] = {
      {"a/b", FailureKind::LinkNotFollowed},
      {"a/b/c", FailureKind::LinkNotFollowed},
      {"dangling/c", FailureKind::LinkNotFollowed},
      {"a/../a", FailureKind::PathNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.below.toStdString());
    try {
      RealFileSystem().makeFoldersBelow(out.path(), c.below);
      ADD_FAILURE() << "made";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind(), c.kind) << failure.description().toStdString();
    }
  }
  EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(out.file("missing")));
  EXPECT_TRUE(QFileInfo(out.file("a/b")).isSymLink());
}

TEST(MakeFoldersBelowTest, AFileWhereAFolderGoesFails) {
  TempFolder out;
  ASSERT_FALSE(out.write("a", "a file").isEmpty());
  EXPECT_THROW(RealFileSystem().makeFoldersBelow(out.path(), "a/b"), Failure);
  EXPECT_EQ(TempFolder::read(out.file("a")), "a file");
}

}  // namespace
}  // namespace quillorn
