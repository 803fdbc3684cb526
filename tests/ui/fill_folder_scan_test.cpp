// "Add All File(s) In Folder" through the main window.

#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "file_list/add_folder_steps.h"
#include "platform/application_title.h"
#include "platform/error_report.h"
#include "shell/settings.h"
#include "tests/ui/fill_fixture.h"
#include "ui/file_list_view.h"

namespace quillorn::testing {
namespace {

// The prompt's lines are split by two carriage returns, and the test compares the text exactly.
const QString kPrompt = QStringLiteral(
    "Enter file extension to load:\r\r"
    "(* for all files, txt for all txt files, doc for all doc files, etc.)");

class AddFolderTest : public FillTest {
 protected:
  // Presses the button, answering the prompt and the picker.
  void addFolder(std::optional<QString> extension, const QString& folder = {}) {
    // An empty optional answers the prompt with Cancel. An empty folder answers the picker with
    // Cancel, as in the picker test below.
    test.dialogs.inputAnswers.push_back(std::move(extension));
    test.dialogs.folderAnswers.push_back(folder);
    form->addFolderButton()->click();
  }

  // Recorded dialogs of one kind, in the order they were shown.
  std::vector<ShownDialog> shownOfKind(ShownDialog::Kind kind) const {
    std::vector<ShownDialog> found;
    for (const ShownDialog& d : test.dialogs.shown)
      if (d.kind == kind) found.push_back(d);
    return found;
  }
};

TEST_F(AddFolderTest, ThePromptOffersTxtAtFirstThenTheLastAnswer) {
  // The first prompt offers "txt". The second offers the previous answer, "doc", and after both
  // runs the stored extension is the last answer, "*".
  addFolder("doc");
  addFolder("*");
  const auto inputs = shownOfKind(ShownDialog::Kind::Input);
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0].text, kPrompt);
  EXPECT_EQ(inputs[0].title, ApplicationTitle());
  EXPECT_EQ(inputs[0].defaultText, "txt");
  EXPECT_EQ(inputs[1].defaultText, "doc");
  EXPECT_EQ(test.settings.values.value(setting::kExtension), "*");
}

TEST_F(AddFolderTest, TheExtensionChoosesTheFilesOfTheWholeTree) {
  tree.file("a.txt");
  tree.file("b.doc");
  tree.file("README");
  tree.file("sub/c.doc");
  tree.file("sub/c.docx");
  // With "*", files without an extension such as README are listed too. With "doc", only names
  // ending in exactly ".doc" match, so c.docx is left out.
  const struct {
    QString extension;
    QStringList rows;
  } cases[] = {
      {"*", {"a.txt", "b.doc", "README", "sub/c.doc", "sub/c.docx"}},
      {"doc", {"b.doc", "sub/c.doc"}},
      {"DOC", {}},  // names are matched with their letter case
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qPrintable(c.extension));
    // Clearing the list lets each case's rows stand alone.
    form->fileList().clear();
    addFolder(c.extension, tree.root());
    EXPECT_EQ(rows(), c.rows);
  }
}

TEST_F(AddFolderTest, AnEmptyAnswerOrCancelEndsTheCommandSavingNothing) {
  for (const std::optional<QString>& answer : {std::optional<QString>(""),
                                               std::optional<QString>()}) {
    test.dialogs.shown.clear();
    // An empty answer ends the command just as Cancel does. The picker is never shown.
    addFolder(answer, tree.root());
    // The queued folder was never used, so it is dropped here to keep it from answering a later
    // picker.
    test.dialogs.folderAnswers.clear();
    EXPECT_TRUE(shownOfKind(ShownDialog::Kind::Folder).empty());
  }
  // Neither answer writes a setting, not even the extension.
  EXPECT_TRUE(test.settings.writtenKeys.empty());
  EXPECT_EQ(form->fileList().count(), 0);
}

TEST_F(AddFolderTest, CancelInThePickerKeepsTheAnswerAndListsNothing) {
  tree.file("a.txt");
  // The saved folder becomes the picker's starting folder.
  test.settings.values.insert(setting::kLastFolder, tree.root());
  addFolder("txt", QString());
  const auto pickers = shownOfKind(ShownDialog::Kind::Folder);
  ASSERT_EQ(pickers.size(), 1u);
  EXPECT_EQ(pickers[0].text, "Please select folder:");
  EXPECT_EQ(pickers[0].defaultText, tree.root());
  // The extension is saved before the picker opens, so a Cancel in the picker still keeps it. It
  // is the only key written.
  EXPECT_EQ(test.settings.writtenKeys, std::vector<QString>({setting::kExtension}));
  EXPECT_EQ(test.settings.values.value(setting::kExtension), "txt");
  EXPECT_EQ(form->fileList().count(), 0);
  // A Cancel in the picker also leaves the pointer at its default.
  EXPECT_EQ(form->windowPointer(), WindowPointer::Default);
}

TEST_F(AddFolderTest, TheChosenFolderIsSavedAndThePickerStartsThereNextTime) {
  tree.file("one/a.txt");
  tree.file("two/b.txt");
  addFolder("txt", tree.path("one"));
  addFolder("txt", tree.path("two"));
  EXPECT_EQ(test.settings.values.value(setting::kLastFolder), tree.path("two"));
  const auto pickers = shownOfKind(ShownDialog::Kind::Folder);
  ASSERT_EQ(pickers.size(), 2u);
  // With no saved folder, the first picker starts at an empty path. The second starts at the
  // folder chosen the first time.
  EXPECT_EQ(pickers[0].defaultText, "");
  EXPECT_EQ(pickers[1].defaultText, tree.path("one"));
  EXPECT_EQ(rows(), QStringList({"one/a.txt", "two/b.txt"}));
}

TEST_F(AddFolderTest, TheListCannotBeClearedOrShortenedWhileTheBusyPointerShows) {
  tree.file("a/x.txt");
  tree.file("b/y.txt");
  listRows({"listed before"});
  std::vector<WindowPointer> pointers;
  // On every pump, the test tries to remove row 1 with Delete and then to clear the list. The row
  // listed before the scan must survive all of these attempts.
  test.pump.onPump = [&](int) {
    pointers.push_back(form->windowPointer());
    form->fileListView()->selectRow(1);
    QTest::keyClick(form->fileListView(), Qt::Key_Delete);
    form->clearListButton()->click();
  };
  addFolder("txt", tree.root());
  ASSERT_FALSE(pointers.empty());
  // Every pump during the scan sees the busy pointer, and the pointer returns to its default once
  // the scan ends.
  EXPECT_EQ(std::count(pointers.begin(), pointers.end(), WindowPointer::Busy),
            std::ptrdiff_t(pointers.size()));
  EXPECT_EQ(form->windowPointer(), WindowPointer::Default);
  EXPECT_EQ(rows(), QStringList({"listed before", "a/x.txt", "b/y.txt"}));
}

TEST_F(AddFolderTest, AFailureIsReportedAndTheCommandStillEnds) {
  tree.file("a.txt");
  tree.file("b.txt");
  // A PermissionDenied failure on a.txt is reported once. The message is built from the add-folder
  // step's procedure, the number 134 and the failure's description.
  files.kindFailures.insert(tree.path("a.txt"), FailureKind::PermissionDenied);
  addFolder("txt", tree.root());
  EXPECT_EQ(test.dialogs.messages(),
            QStringList({ApplicationErrorText(add_folder_step::kProcedure, 134,
                                              DescriptionOf(FailureKind::PermissionDenied))}));
  // Only the failing file is skipped, and b.txt is still listed.
  EXPECT_EQ(rows(), QStringList({"b.txt"}));
  EXPECT_EQ(form->windowPointer(), WindowPointer::Default);
}

TEST_F(AddFolderTest, AFileRemovedWhileTheFolderIsListedIsSkippedWithoutAReport) {
  tree.file("a.txt");
  tree.file("b.txt");
  // A file that is missing when its kind is asked for is skipped silently. Other failures are
  // reported, as in the test above.
  files.kindFailures.insert(tree.path("a.txt"), FailureKind::FileNotFound);
  addFolder("txt", tree.root());
  EXPECT_TRUE(test.dialogs.messages().isEmpty());
  EXPECT_EQ(rows(), QStringList({"b.txt"}));
}

TEST_F(AddFolderTest, ClosingTheWindowDuringTheScanLeavesEverythingAsItIs) {
  tree.file("a/x.txt");
  tree.file("b/y.txt");
  // The window closes on the first pump, which ends the scan after that single pump with nothing
  // listed.
  test.pump.onPump = [&](int) { form->close(); };
  addFolder("txt", tree.root());
  EXPECT_EQ(test.pump.calls, 1);
  EXPECT_EQ(form->fileList().count(), 0);
  // Even the pointer is left alone: the program is ending.
  EXPECT_EQ(form->windowPointer(), WindowPointer::Busy);
}

}  // namespace
}  // namespace quillorn::testing
