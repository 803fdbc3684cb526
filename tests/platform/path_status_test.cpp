// The file system's one status call and the path tests built on it: a path
// has nothing there, or a status, or cannot be examined, and each test
// decides whether the last passes for nothing or fails.

#include <gtest/gtest.h>

#include <optional>

#include "file_list/folder_tree.h"
#include "platform/failure.h"
#include "platform/path_tests.h"
#include "platform/real_file_system.h"

namespace quillorn {
namespace {

using testing::FolderTree;

// What a status found at a path.
enum class Found { Nothing, RegularFile, Directory, Other };

Found FoundIn(const std::optional<PathStatus>& status) {
  if (!status) return Found::Nothing;
  if (status->isRegularFile) return Found::RegularFile;
  return status->isDirectory ? Found::Directory : Found::Other;
}

class PathStatusTest : public ::testing::Test {
 protected:
  LinuxFileSystem files;
  FolderTree tree;
};

TEST_F(PathStatusTest, TellsWhatIsThereLinksFollowed) {
  tree.file("file");
  tree.folder("folder");
  tree.fifo("pipe");
  tree.link("link", tree.path("file"));
  tree.link("dangling", tree.path("gone"));
  const std::pair<QString, Found> cases[] = {
      {tree.path("file"), Found::RegularFile},   {tree.path("link"), Found::RegularFile},
      {tree.path("folder"), Found::Directory},   {tree.path("folder/"), Found::Directory},
      {tree.path("pipe"), Found::Other},         {"/dev/null", Found::Other},
      {tree.path("missing"), Found::Nothing},    {tree.path("dangling"), Found::Nothing},
      {tree.path("file/under"), Found::Nothing}, {QString(), Found::Nothing},
  };
  for (const auto& [path, found] : cases) {
    EXPECT_EQ(FoundIn(files.status(path)), found) << path.toStdString();
    EXPECT_EQ(FoundIn(StatusOrNothing(files, path)), found) << path.toStdString();
  }
}

TEST_F(PathStatusTest, ALinkAndItsTargetAreOneFile) {
  const auto file = files.status(tree.file("file"));
  const auto link = files.status(tree.link("link", tree.path("file")));
  const auto other = files.status(tree.file("other"));
  ASSERT_TRUE(file && link && other);
  EXPECT_EQ(std::pair(link->device, link->inode), std::pair(file->device, file->inode));
  EXPECT_NE(std::pair(other->device, other->inode), std::pair(file->device, file->inode));
}

TEST_F(PathStatusTest, ThePathTestsAnswerWhatTheStatusFinds) {
  struct Case {
    QString path;
    bool exists, folder;
  };
  const Case cases[] = {
      {tree.file("file"), true, false},
      {tree.folder("folder"), true, true},
      {tree.path("missing"), false, false},
      {tree.path("file/under"), false, false},
  };
  for (const auto& [path, exists, folder] : cases) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_EQ(PathExists(files, path), exists);
    EXPECT_EQ(PathExistsOrFail(files, path), exists);
    EXPECT_EQ(FolderExists(files, path), folder);
    EXPECT_EQ(FolderExistsOrFail(files, path), folder);
  }
}

// A link loop and a name longer than any the file system holds: something
// may be there, so only the tests that never fail take them for nothing.
TEST_F(PathStatusTest, APathThatCannotBeExaminedFailsUnlessTheTestNeverFails) {
  const QString loop = tree.link("loop", tree.path("loop"));
  const QString too_long = tree.path(QString(300, u'n'));
  for (const QString& path : {loop, loop + "/inside", too_long}) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_THROW(files.status(path), Failure);
    EXPECT_THROW(PathExistsOrFail(files, path), Failure);
    EXPECT_THROW(FolderExistsOrFail(files, path), Failure);
    EXPECT_FALSE(StatusOrNothing(files, path).has_value());
    EXPECT_FALSE(PathExists(files, path));
    EXPECT_FALSE(FolderExists(files, path));
  }
}

}  // namespace
}  // namespace quillorn
