/*
 * Tests the Linux file system's scanning calls against a real folder tree that each test builds in
 * the fixture's FolderTree: how a path's kind is classified, how sub-folders and matching regular
 * files are listed, and how names that are not valid UTF-8 survive. Entries are made first and
 * then queried through tree.path(), and failures show up as thrown Failure objects. The free
 * helpers for wildcards, the path byte limit and root detection are checked on their own at the
 * end.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "file_list/folder_tree.h"
#include "platform/code_page.h"
#include "platform/failure.h"
#include "platform/real_file_system.h"
#include "platform/scan_limits.h"
#include "platform/wildcard.h"
#include "support/path_kind_printer.h"

namespace quillorn {
namespace {

using testing::FolderTree;

// Gives each test a fresh LinuxFileSystem and an empty FolderTree, so no test sees another's
// entries.
class RealFileSystemScan : public ::testing::Test {
 protected:
  // The names of the regular files in folder that match pattern.
  QStringList fileNames(const QString& folder, const QString& pattern) {
    // Keeps only the names, in the order regularFilesMatching returns them, so results compare
    // directly with an ordered QStringList.
    QStringList names;
    for (const ListedFile& file : files.regularFilesMatching(folder, pattern)) names << file.name;
    return names;
  }

  LinuxFileSystem files;
  FolderTree tree;
};

// A link sets link alongside its target's kind, a dangling link sets only link, and a fifo sets no
// flag at all; "docs/" checks that a trailing separator still reports the folder.
TEST_F(RealFileSystemScan, TheKindFollowsWhatThePathLeadsToItsNameAndLink) {
  tree.file("plain.txt");
  tree.file(".profile");
  tree.folder("docs");
  tree.folder(".config");
  tree.folder("lost+found");
  tree.link("to-file", tree.path("plain.txt"));
  tree.link("to-folder", tree.path("docs"));
  tree.link("dangling", tree.path("gone"));
  tree.fifo("pipe");
  const std::pair<QString, PathKind> cases[] = {
      {"plain.txt", {.regularFile = true}},
      {".profile", {.dotName = true, .regularFile = true}},
      {"docs", {.directory = true}},
      {"docs/", {.directory = true}},
      {".config", {.dotName = true, .directory = true}},
      {"lost+found", {.directory = true, .lostAndFound = true}},
      {"to-file", {.link = true, .regularFile = true}},
      {"to-folder", {.link = true, .directory = true}},
      {"dangling", {.link = true}},
      {"pipe", {}},
  };
  // Streaming the name into the message shows which case failed.
  for (const auto& [name, kind] : cases)
    EXPECT_EQ(files.pathKind(tree.path(name)), kind) << name.toStdString();
}

// Relies on /proc being mounted where the tests run; /proc/self reports link, directory and
// kernelFileSystem together, while "/" reports only directory.
TEST_F(RealFileSystemScan, KernelFoldersLieOnAKernelFileSystem) {
  EXPECT_EQ(files.pathKind("/proc"), (PathKind{.directory = true, .kernelFileSystem = true}));
  EXPECT_EQ(files.pathKind("/proc/self"),
            (PathKind{.link = true, .directory = true, .kernelFileSystem = true}));
  EXPECT_EQ(files.pathKind("/"), PathKind{.directory = true});
}

TEST_F(RealFileSystemScan, TheKindOfAMissingPathFails) {
  EXPECT_THROW(files.pathKind(tree.path("missing")), Failure);
}

// The expected order ignores case ("b" before "B2" before "C") with "A" ahead of "a", and leaves
// out the regular file and the link to a folder.
TEST_F(RealFileSystemScan, SubFoldersAreRealFoldersInNameOrder) {
  for (const char* name : {"b", "a", "C", "A", "B2", "._x"}) tree.folder(name);
  tree.file("file");
  tree.link("link-to-a", tree.path("a"));
  EXPECT_EQ(files.subFolderNames(tree.root()),
            QStringList({"._x", "A", "a", "b", "B2", "C"}));
}

// A missing path, a regular file and an empty string must all throw with the same error number;
// ADD_FAILURE catches a call that returned instead.
TEST_F(RealFileSystemScan, AFolderThatCannotBeListedFailsWithPathNotFound) {
  const QString file = tree.file("file");
  for (const QString& folder : {tree.path("missing"), file, QString()}) {
    try {
      files.subFolderNames(folder);
      ADD_FAILURE() << "listed " << folder.toStdString();
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.errorNumber(), 76) << folder.toStdString();
    }
  }
}

// Matching is case-sensitive ("*.doc" skips "b.DOC"), "*" and "*.*" both take "README" despite its
// missing dot, the folder and the link to it are never listed, and the trailing "/" on the folder
// is accepted.
TEST_F(RealFileSystemScan, FileNamesMatchThePatternCaseSensitively) {
  for (const char* name : {"a.doc", "b.DOC", "README", "x.docx", "ab.doc", "c.txt"})
    tree.file(name);
  tree.folder("folder.doc");
  tree.link("link.doc", tree.path("folder.doc"));
  const std::pair<QString, QStringList> cases[] = {
      {"*.*", {"a.doc", "ab.doc", "b.DOC", "c.txt", "README", "x.docx"}},
      {"*", {"a.doc", "ab.doc", "b.DOC", "c.txt", "README", "x.docx"}},
      {"*.doc", {"a.doc", "ab.doc"}},
      {"?.doc", {"a.doc"}},
      {"*.do?", {"a.doc", "ab.doc"}},
      {"README", {"README"}},
      {"*.pdf", {}},
  };
  for (const auto& [pattern, names] : cases)
    EXPECT_EQ(fileNames(tree.root() + "/", pattern), names) << pattern.toStdString();
}

// Unlike subFolderNames, an unopenable folder here, whether missing or a link to itself, gives an
// empty list rather than a throw.
TEST_F(RealFileSystemScan, AFolderThatCannotBeOpenedHasNoFiles) {
  tree.link("loop", tree.path("loop"));
  for (const QString& folder : {tree.path("missing/"), tree.path("loop/")})
    EXPECT_TRUE(fileNames(folder, "*.*").isEmpty()) << folder.toStdString();
}

// DecodeLosslessUtf8 turns the raw bytes into a QString; creating, statting and listing by that
// QString must all reach the same file.
TEST_F(RealFileSystemScan, NamesThatAreNoValidUtf8RoundTrip) {
  const QString name = DecodeLosslessUtf8("caf\xe9-\xff.txt");
  const QString path = tree.file(name);
  const auto status = files.status(path);
  ASSERT_TRUE(status && status->isRegularFile);
  EXPECT_EQ(fileNames(tree.root(), "*.txt"), QStringList{name});
}

// The match spans the whole name, "?" takes one character even where it is two UTF-16 units, and
// an empty pattern matches nothing.
TEST(Wildcard, StarAndQuestionMarkMatchRunsAndSingleCharacters) {
  struct Case {
    QString name, pattern;
    bool matches;
  };
  const Case cases[] = {
      {"Makefile", "*.*", true},        {"", "*", true},
      {"a.txt", "*.txt", true},         {"a.txt.bak", "*.txt", false},
      {"a.TXT", "*.txt", false},        {".txt", "*.txt", true},
      {"abc", "a?c", true},             {"ac", "a?c", false},
      {QString::fromUtf8("a😀c"), "a?c", true},
      {"aXbXc", "a*b*c", true},         {"aXbX", "a*b*c", false},
      {"mississippi", "*sip*", true},   {"x", "", false},
  };
  for (const auto& [name, pattern, matches] : cases)
    EXPECT_EQ(MatchesWildcard(name, pattern), matches)
        << name.toStdString() << " ~ " << pattern.toStdString();
}

// The limit counts UTF-8 bytes: 2047 two-byte characters are 4094 bytes and fit, 2048 are 4096 and
// do not, just as with 4095 and 4096 ASCII characters.
TEST(ScanLimits, FolderPathsMustBeShorterThanThePathLimitInBytes) {
  EXPECT_TRUE(FitsPathLimit(QString(4095, u'a')));
  EXPECT_FALSE(FitsPathLimit(QString(4096, u'a')));
  EXPECT_TRUE(FitsPathLimit(QString(2047, QChar(0xe9))));  // two bytes each
  EXPECT_FALSE(FitsPathLimit(QString(2048, QChar(0xe9))));
}

// Only a non-empty path made solely of separators counts as the root.
TEST(ScanLimits, OnlyPathsOfSeparatorsAreTheRoot) {
  EXPECT_TRUE(IsRootFolder("/"));
  EXPECT_TRUE(IsRootFolder("//"));
  EXPECT_FALSE(IsRootFolder(""));
  EXPECT_FALSE(IsRootFolder("/home/"));
}

}  // namespace
}  // namespace quillorn
