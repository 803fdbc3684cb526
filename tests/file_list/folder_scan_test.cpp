/*
 * Tests how AddFolderTree and CollectSubFolders walk a real temporary tree through a
 * FolderScanContext, with ScanFileSystem scripting path kinds and listing failures and
 * TestPlatform recording dialogs and pump calls. Sub-folders are gathered a level at a time, and
 * files are then listed folder by folder in that order. The cases fix which folders and names are
 * skipped, which failures are reported with a procedure and a step number, and when the scan
 * stops. DeepTreeScanTest wraps the file system to count how often each path's kind is asked for.
 */
#include <gtest/gtest.h>

#include "file_list/add_folder_steps.h"
#include "file_list/folder_scan_fixture.h"
#include "file_list/sub_folder_steps.h"
#include "platform/code_page.h"
#include "platform/error_report.h"
#include "support/path_kind_printer.h"

namespace quillorn {
namespace {

using testing::FolderScanTest;

TEST_F(FolderScanTest, FoldersAreCollectedLevelByLevel) {
  tree.folder("a/x");
  tree.folder("b");
  FolderList folders{tree.root() + "/"};
  ASSERT_EQ(CollectSubFolders(scan, folders), ScanEnd::Finished);
  // Every collected folder ends in "/", and the start folder's relative form is the empty string;
  // a/x comes after b because a whole level is finished before the next one is entered.
  EXPECT_EQ(tree.relative(folders), QStringList({"", "a/", "b/", "a/x/"}));
}

TEST_F(FolderScanTest, FilesAreListedFolderByFolder) {
  tree.file("a/x/x.txt");
  tree.file("b/b.txt");
  tree.file("a/a.txt");
  tree.file("r.txt");
  addTree();
  // Files in the root come first, then each folder in the order CollectSubFolders gives, so
  // a/x/x.txt follows b/b.txt.
  EXPECT_EQ(rows(), QStringList({"r.txt", "a/a.txt", "b/b.txt", "a/x/x.txt"}));
}

TEST_F(FolderScanTest, OnlyNamesMatchingThePatternAreListed) {
  for (const char* name : {"README", "a.doc", "b.txt", "sub/c.doc", "sub/d.docx", "e.DOC"})
    tree.file(name);
  // *.* also takes names with no dot such as README, while *.doc takes neither e.DOC nor d.docx.
  const std::pair<QString, QStringList> cases[] = {
      {"*.*", {"a.doc", "b.txt", "e.DOC", "README", "sub/c.doc", "sub/d.docx"}},
      {"*.doc", {"a.doc", "sub/c.doc"}},
  };
  for (const auto& [pattern, expected] : cases) {
    // Each scan appends to the list rather than replacing it, so the list is cleared before every
    // case.
    list.clear();
    addTree({}, pattern);
    EXPECT_EQ(rows(), expected) << pattern.toStdString();
  }
}

TEST_F(FolderScanTest, DotFilesAreSkippedAndDotFoldersSearched) {
  tree.file(".hidden");
  tree.file(".config/settings.ini");
  tree.file("visible.txt");
  // A link is no dot file of its own, whatever its name.
  tree.link(".link-to-visible", tree.path("visible.txt"));
  addTree();
  // The link is listed although its name starts with a dot, .hidden is not, and the dot folder
  // .config is still searched.
  EXPECT_EQ(rows(), QStringList({".link-to-visible", "visible.txt", ".config/settings.ini"}));
}

// A folder of /proc or /sys, as the file system describes one.
constexpr PathKind kKernelFolder{.directory = true, .kernelFileSystem = true};

TEST_F(FolderScanTest, SystemFoldersAreNeitherListedNorSearched) {
  tree.file("sys/s.txt");
  tree.file("sys/deep/d.txt");
  tree.file("plain/p.txt");
  const PathKind link_to_kernel_folder{.link = true, .directory = true, .kernelFileSystem = true};
  const PathKind lost_and_found{.directory = true, .lostAndFound = true};
  for (const PathKind& kind : {kKernelFolder, link_to_kernel_folder, lost_and_found}) {
    list.clear();
    // insert replaces the kind the previous case set for sys/, so each pass tests one kind: on a
    // kernel file system, a link to one, or a lost+found folder, sys/ goes with everything below
    // it.
    files.kindOverrides.insert(tree.path("sys/"), kind);
    addTree();
    EXPECT_EQ(rows(), QStringList({"plain/p.txt"})) << ::testing::PrintToString(kind);
  }
}

TEST_F(FolderScanTest, ALostAndFoundFolderOnDiskIsNeitherListedNorSearched) {
  tree.file("lost+found/l.txt");
  tree.file("lost+found/deep/d.txt");
  tree.file("plain/p.txt");
  addTree();
  // No override is set here: the real folder named lost+found is dropped together with its
  // sub-folder deep.
  EXPECT_EQ(rows(), QStringList({"plain/p.txt"}));
}

TEST_F(FolderScanTest, ASystemFolderChosenAsStartHasOnlyItsOwnFilesListed) {
  tree.file("sys/s.txt");
  tree.file("sys/deep/d.txt");
  files.kindOverrides.insert(tree.path("sys/"), kKernelFolder);
  // When the kernel folder is the start itself, its own files are listed but its sub-folder deep
  // is not searched.
  addTree("sys");
  EXPECT_EQ(rows(), QStringList({"sys/s.txt"}));
}

TEST_F(FolderScanTest, AFolderThatCannotBeListedDisappearsWithItsFilesSilently) {
  tree.file("locked/l.txt");
  tree.file("locked/inner/i.txt");
  tree.file("open/o.txt");
  tree.file("r.txt");
  for (const FailureKind kind : {FailureKind::PermissionDenied, FailureKind::PathNotFound}) {
    list.clear();
    // Both failure kinds drop locked/ and inner/ with their files and show no dialog; the other
    // folders are untouched.
    files.listingFailures.insert(tree.path("locked/"), kind);
    addTree();
    EXPECT_EQ(rows(), QStringList({"r.txt", "open/o.txt"})) << ErrorNumberOf(kind);
  }
  EXPECT_TRUE(platform.dialogs.shown.empty());
}

TEST_F(FolderScanTest, AStartFolderThatCannotBeListedListsNothing) {
  tree.file("r.txt");
  // The key carries the final separator, matching how folders are named to the listing.
  files.listingFailures.insert(tree.root() + "/", FailureKind::PermissionDenied);
  addTree();
  EXPECT_EQ(list.count(), 0);
}

TEST_F(FolderScanTest, AnotherFailureWhileSearchingOnlyAbandonsThatFoldersSubFolders) {
  tree.file("odd/o.txt");
  tree.file("odd/inner/i.txt");
  // An input/output error while listing odd/ still leaves its own file listed but loses inner/,
  // again with no dialog.
  files.listingFailures.insert(tree.path("odd/"), FailureKind::InputOutputError);
  addTree();
  EXPECT_EQ(rows(), QStringList({"odd/o.txt"}));
  EXPECT_TRUE(platform.dialogs.shown.empty());
}

TEST_F(FolderScanTest, AFailureBeforeAnySearchIsReportedAndTheFolderStillSearched) {
  tree.file("a/a.txt");
  // A failing kind question on the start folder is reported once, under the sub-folder procedure
  // at step 116, yet the root is still searched and a/a.txt listed.
  files.kindFailures.insert(tree.root() + "/", FailureKind::InputOutputError);
  addTree();
  EXPECT_EQ(rows(), QStringList({"a/a.txt"}));
  EXPECT_EQ(platform.dialogs.messages(),
            QStringList({ApplicationErrorText(sub_folder_step::kProcedure, 116,
                                              DescriptionOf(FailureKind::InputOutputError))}));
}

TEST_F(FolderScanTest, AFailingTestOfASubFolderIsReportedPerLevelAndTheFolderKept) {
  tree.file("a/a.txt");
  files.kindFailures.insert(tree.path("a/"), FailureKind::InputOutputError);
  addTree();
  EXPECT_EQ(rows(), QStringList({"a/a.txt"}));
  const QString description = DescriptionOf(FailureKind::InputOutputError);
  // Once where the sub-folder's own level examines it first, once where it
  // is admitted to the list.
  EXPECT_EQ(platform.dialogs.messages(),
            QStringList({ApplicationErrorText(sub_folder_step::kProcedure, 116, description),
                         ApplicationErrorText(sub_folder_step::kProcedure, 158, description)}));
}

TEST_F(FolderScanTest, AStartFolderWithAFinalSeparatorGivesCleanPaths) {
  tree.file("sub/a.txt");
  // A doubled separator in the listed paths would survive relative(), which strips only root plus
  // one "/", so the comparison catches it.
  ASSERT_EQ(AddFolderTree(scan, tree.root() + "/", "*.*"), ScanEnd::Finished);
  EXPECT_EQ(rows(), QStringList({"sub/a.txt"}));
}

TEST_F(FolderScanTest, WithAReportingProcedureAFailingFileIsReportedAndTheScanGoesOn) {
  tree.file("a.txt");
  tree.file("b.txt");
  // ScanFileSystem also clears a.txt's listed type, so the scan has to ask for its kind and meets
  // the thrown failure.
  files.kindFailures.insert(tree.path("a.txt"), FailureKind::PermissionDenied);
  // With a reporting procedure the failure goes to a dialog carrying add_folder_step::kProcedure
  // and step 134, and b.txt is still listed.
  ReportingProcedure report(platform.dialogs, add_folder_step::kProcedure);
  ASSERT_EQ(AddFolderTree(scan, tree.root(), "*.*", &report), ScanEnd::Finished);
  EXPECT_EQ(rows(), QStringList({"b.txt"}));
  EXPECT_EQ(platform.dialogs.messages(),
            QStringList({ApplicationErrorText(add_folder_step::kProcedure, 134,
                                              DescriptionOf(FailureKind::PermissionDenied))}));
}

TEST_F(FolderScanTest, WithoutAReportingProcedureTheFirstFailureLeavesTheScan) {
  tree.file("a.txt");
  tree.file("b.txt");
  files.kindFailures.insert(tree.path("a.txt"), FailureKind::PermissionDenied);
  // With no reporting procedure the Failure escapes AddFolderTree, and the list is left empty,
  // b.txt included.
  EXPECT_THROW((void)AddFolderTree(scan, tree.root(), "*.*"), Failure);
  EXPECT_EQ(list.count(), 0);
}

TEST_F(FolderScanTest, LinksToFoldersAreNotFollowedInsideTheTree) {
  testing::FolderTree elsewhere;
  elsewhere.file("outside.txt");
  tree.file("a/a.txt");
  // One link leads back to the root and would loop, the other leaves the tree; neither is followed
  // or listed.
  tree.link("a/loop", tree.root());
  tree.link("a/elsewhere", elsewhere.root());
  addTree();
  EXPECT_EQ(rows(), QStringList({"a/a.txt"}));
}

TEST_F(FolderScanTest, ALinkChosenAsStartFolderIsScanned) {
  testing::FolderTree target;
  target.file("t.txt");
  target.file("sub/s.txt");
  // Here the start itself is a link, and it is followed, so the target's files and sub-folder
  // appear under start/.
  tree.link("start", target.root());
  addTree("start");
  EXPECT_EQ(rows(), QStringList({"start/t.txt", "start/sub/s.txt"}));
}

TEST_F(FolderScanTest, FolderNamesWithUnsafeCharactersAreSkippedWithTheirTrees) {
  const QString cyrillic = QStringView(u"\u043f\u0430\u043f\u043a\u0430").toString();
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  tree.file(cyrillic + "/c.txt");
  tree.file(emoji + "/e.txt");
  tree.file(QString("ctl") + QChar(1) + "/deep/x.txt");
  tree.file("why?/q.txt");
  // DecodeLosslessUtf8 keeps the 0xff byte, so the folder is created with that raw byte in its
  // name.
  tree.file(DecodeLosslessUtf8("raw\xff") + "/r.txt");
  // Cyrillic letters and an emoji are kept; a control character, a question mark or a byte that is
  // not UTF-8 in a folder name drops that folder and all below it.
  addTree();
  EXPECT_EQ(rows(), QStringList({cyrillic + "/c.txt", emoji + "/e.txt"}));
}

TEST_F(FolderScanTest, TildeFilesAndNonRegularFilesAreSkipped) {
  tree.file("~$report.doc");
  tree.file("~backup.txt");
  tree.file("what?.txt");
  tree.file("note~.txt");
  tree.fifo("pipe");
  addTree();
  // A leading ~ and the fifo are skipped, while a ~ later in the name or a ? in a file name is
  // kept, unlike in a folder name.
  EXPECT_EQ(rows(), QStringList({"note~.txt", "what?.txt"}));
}

TEST_F(FolderScanTest, TheSameFolderScannedTwiceIsListedTwice) {
  tree.file("a.txt");
  addTree();
  // Nothing removes duplicates across calls: the second scan appends the same file again.
  addTree();
  EXPECT_EQ(rows(), QStringList({"a.txt", "a.txt"}));
}

TEST_F(FolderScanTest, ClosingTheWindowMidScanStopsAtOnce) {
  tree.file("a/a.txt");
  tree.file("b/b.txt");
  // onPump is handed the running count of pump calls; closing the window on the second call must
  // end the scan there.
  platform.pump.onPump = [&](int call) {
    if (call == 2) platform.pump.markWindowClosed();
  };
  EXPECT_EQ(AddFolderTree(scan, tree.root(), "*.*"), ScanEnd::WindowClosed);
  EXPECT_EQ(platform.pump.calls, 2);
  // No row reaches the list when the scan ends this way.
  EXPECT_EQ(list.count(), 0);
}

}  // namespace
}  // namespace quillorn

namespace quillorn {
namespace {

// Counts how often each folder's kind is asked for.
class CountingScanFileSystem : public testing::ScanFileSystem {
 public:
  QHash<QString, int> asked;
  PathKind pathKind(const QString& path) override {
    // Counted before the base class may throw, so failing questions are counted too.
    ++asked[path];
    return ScanFileSystem::pathKind(path);
  }
};

class DeepTreeScanTest : public testing::FolderScanTest {
 protected:
  CountingScanFileSystem counting;
  // A second context over the counting file system; tests in this fixture pass countingScan, not
  // scan, to AddFolderTree.
  FolderScanContext countingScan{counting, platform.pump, errors, list};

  // A chain of `depth` folders "d", a file at every `every`-th level, and a
  // side folder with a file beside the chain's first level.
  QStringList makeChain(int depth, int every) {
    QString relative;
    QStringList files;
    for (int level = 1; level <= depth; ++level) {
      relative += QStringLiteral("d/");
      // With every = 1 each level gets f.txt; with depth 2000 and every 500, files land at levels
      // 500, 1000, 1500 and 2000.
      if (level % every == 0) files << tree.file(relative + "f.txt");
    }
    // When no level got a file, the chain is still created through its deepest folder and all its
    // parents.
    if (files.isEmpty()) tree.folder(relative);
    const QString side = tree.file("side/s.txt");
    files.insert(0, side);  // the first level's folders come first
    // tree.file returns full paths, and relative turns them into the form rows() reports.
    return tree.relative(files);
  }
};

// Each level used to test every deeper folder again, so that a tree as deep
// as a path allows took minutes to scan; the rows stay the same.
TEST_F(DeepTreeScanTest, EachFolderIsTestedOnceWhateverTheDepth) {
  // Forty levels with a file at each: side/s.txt, d/f.txt, d/d/f.txt and so on down the chain.
  const QStringList expected = makeChain(40, 1);
  ASSERT_EQ(AddFolderTree(countingScan, tree.root(), "*.*"), ScanEnd::Finished);
  QStringList chain_order = expected;
  chain_order.move(0, 1);  // "d/f.txt" is in the first level, before "side/"
  EXPECT_EQ(rows(), chain_order);
  // Retesting every deeper folder at each level would ask about the folders near the root up to
  // forty times, far above this bound of two.
  for (auto it = counting.asked.cbegin(); it != counting.asked.cend(); ++it)
    EXPECT_LE(it.value(), 2) << it.key().toStdString();  // searched, then admitted
}

TEST_F(DeepTreeScanTest, ATreeAsDeepAsAPathCanBeIsListedWhole) {
  // 2000 levels of "d/" make paths some 4000 characters long below the root, with five expected
  // files in all.
  const QStringList expected = makeChain(2000, 500);
  ASSERT_EQ(AddFolderTree(countingScan, tree.root(), "*.txt"), ScanEnd::Finished);
  // Only the set of rows is compared, so both sides are sorted and the order of levels plays no
  // part.
  QStringList sorted_rows = rows();
  QStringList sorted_expected = expected;
  sorted_rows.sort();
  sorted_expected.sort();
  EXPECT_EQ(sorted_rows, sorted_expected);
  // No dialog means no step reported a failure anywhere down the chain.
  EXPECT_TRUE(platform.dialogs.messages().isEmpty());
}

}  // namespace
}  // namespace quillorn
