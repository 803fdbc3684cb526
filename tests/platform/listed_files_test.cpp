// The folder listing that the scan uses tells regular files and their
// kinds from the entry types alone; its answer must be the one the
// per-file lookups give.

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include "file_list/folder_tree.h"
#include "platform/file_system.h"
#include "platform/name_order.h"
#include "platform/path_tests.h"
#include "platform/real_file_system.h"
#include "platform/wildcard.h"
#include "support/path_kind_printer.h"

namespace quillorn {
namespace {

using testing::FolderTree;

bool IsRegularFile(FileSystem& files, const QString& path) {
  const auto status = StatusOrNothing(files, path);
  return status && status->isRegularFile;
}

// What the listing should find, asked of each entry of folder on its own:
// every name that matches pattern and whose path is a regular file, links
// followed, in the scan's order.
QStringList RegularFilesAskedOneByOne(FileSystem& files, const QString& folder,
                                      const QString& pattern) {
  const QDir::Filters every_entry =
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
  QStringList names;
  for (const QString& name : QDir(folder).entryList(every_entry))
    if (MatchesWildcard(name, pattern) && IsRegularFile(files, folder + name)) names << name;
  SortNamesForScan(names);
  return names;
}

TEST(ListedFiles, AgreeWithTheStatusAndTheKindOfEachPath) {
  FolderTree tree;
  for (const char* name : {"plain.txt", ".profile", "B.txt", "a.TXT", "~lock.txt", "noext"})
    tree.file(name);
  tree.folder("docs.txt");
  tree.folder(".config");
  tree.link("to-file.txt", tree.path("plain.txt"));
  tree.link(".hidden-link", tree.path("plain.txt"));
  tree.link("to-folder.txt", tree.path("docs.txt"));
  tree.link("dangling.txt", tree.path("gone"));
  tree.fifo("pipe.txt");
  LinuxFileSystem files;
  const QString folder = tree.root() + "/";

  for (const QString pattern : {"*.*", "*", "*.txt", "?.*", ".*"}) {
    SCOPED_TRACE(pattern.toStdString());
    const QList<ListedFile> listed = files.regularFilesMatching(folder, pattern);

    QStringList names;
    for (const ListedFile& file : listed) {
      names << file.name;
      ASSERT_TRUE(file.kind.has_value()) << "the listing reports every type here";
      EXPECT_EQ(*file.kind, files.pathKind(folder + file.name)) << file.name.toStdString();
    }
    EXPECT_EQ(names, RegularFilesAskedOneByOne(files, folder, pattern));
  }
  // And what that comes to, spelled out once.
  QStringList all;
  for (const ListedFile& file : files.regularFilesMatching(folder, "*"))
    all << file.name + ": " + QString::fromStdString(DescribeKind(*file.kind));
  EXPECT_EQ(all, QStringList({".hidden-link: dot name, link, regular file",
                              ".profile: dot name, regular file", "a.TXT: regular file",
                              "B.txt: regular file", "noext: regular file",
                              "plain.txt: regular file", "to-file.txt: link, regular file",
                              "~lock.txt: regular file"}));
}

TEST(ListedFiles, AFolderThatCannotBeOpenedHasNoFiles) {
  FolderTree tree;
  const QString file = tree.file("file");
  LinuxFileSystem files;
  EXPECT_TRUE(files.regularFilesMatching(tree.path("missing/"), "*.*").isEmpty());
  EXPECT_TRUE(files.regularFilesMatching(file + "/", "*.*").isEmpty());
}

}  // namespace
}  // namespace quillorn
