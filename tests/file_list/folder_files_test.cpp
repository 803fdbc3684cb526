/*
 * Tests that GetFilesInFolder returns only the folder's own matching regular files, in name order,
 * and nothing for a missing folder.
 */
#include <gtest/gtest.h>

#include "file_list/folder_files.h"
#include "file_list/folder_tree.h"
#include "platform/real_file_system.h"

namespace quillorn {
namespace {

TEST(GetFilesInFolder, ListsTheRegularFilesWithOrWithoutAFinalSeparator) {
  testing::FolderTree tree;
  tree.file("b.txt");
  tree.file("a.txt");
  tree.file("sub/c.txt");
  // The fifo and the dangling link both match *.txt but are not regular files, so neither is
  // listed.
  tree.fifo("pipe.txt");
  tree.link("gone.txt", tree.path("missing"));
  LinuxFileSystem files;
  for (const QString& folder : {tree.root(), tree.root() + "/"})
    EXPECT_EQ(GetFilesInFolder(files, folder, "*.txt"), QStringList({"a.txt", "b.txt"}))
        << folder.toStdString();
}

TEST(GetFilesInFolder, AMissingFolderHasNoFiles) {
  LinuxFileSystem files;
  testing::FolderTree tree;
  EXPECT_TRUE(GetFilesInFolder(files, tree.path("missing"), "*.*").isEmpty());
}

}  // namespace
}  // namespace quillorn
