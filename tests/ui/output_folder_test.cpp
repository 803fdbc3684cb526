/*
 * Tests the output folder field and its "..." button through the real window. The fixture scripts
 * the dialog answers and keeps settings in memory. Each test presses the button, types into the
 * field or runs a restore step, then checks the field's text, the stored values and which keys
 * were written. The last test starts a run to check how a leading tilde in the field is resolved.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "file_list/file_list_model.h"
#include "shell/output_folder.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/file_list_view.h"
#include "ui/main_window_restore.h"

namespace quillorn::testing {
namespace {

// One separator is added only when the text lacks one, so "/tmp/Results" becomes "/tmp/Results/"
// while "/" stays as it is.
TEST(OutputFolderFieldTextTest, AddsOneFinalSeparator) {
  EXPECT_EQ(OutputFolderFieldText("/tmp/Results"), "/tmp/Results/");
  EXPECT_EQ(OutputFolderFieldText("/"), "/");
}

class OutputFolderTest : public MainWindowTest {
 protected:
  // The store is cleared after setText and form creation, so values and writtenKeys hold only what
  // each test causes.
  void SetUp() override {
    createForm();
    form->outputFolderField()->setText("/srv/out/");
    store().values.clear();
    store().writtenKeys.clear();
  }

  MemorySettingsStore& store() { return test.settings; }
  // Unwritten keys read as "<absent>", so a stored empty string can be told apart from a key that
  // was never written.
  QString stored(const QString& key) { return store().values.value(key, "<absent>"); }

  // Presses "..." with the picker answering folder (empty: Cancel).
  void chooseFolder(const QString& folder) {
    // The answer is queued before the click, so the picker opened by that click consumes it.
    test.dialogs.folderAnswers.push_back(folder);
    form->chooseOutputFolderButton()->click();
  }
};

TEST_F(OutputFolderTest, ChosenFolderGoesIntoTheFieldWithAFinalSeparator) {
  chooseFolder("/tmp/Results");
  EXPECT_EQ(form->outputFolderField()->text(), "/tmp/Results/");
  // The setting keeps the field's text with its separator, while "LastFolderDot" keeps the
  // picker's answer as returned.
  EXPECT_EQ(stored("Output Folder"), "/tmp/Results/");
  EXPECT_EQ(stored("LastFolderDot"), "/tmp/Results");
  EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

TEST_F(OutputFolderTest, ChosenRootKeepsItsOneSeparator) {
  chooseFolder("/");
  EXPECT_EQ(form->outputFolderField()->text(), "/");
  EXPECT_EQ(stored("Output Folder"), "/");
  EXPECT_EQ(stored("LastFolderDot"), "/");
}

TEST_F(OutputFolderTest, CancelChangesNothing) {
  store().values.insert("Output Folder", "/srv/out/");
  store().values.insert("LastFolderDot", "/srv/out");
  chooseFolder("");
  EXPECT_EQ(form->outputFolderField()->text(), "/srv/out/");
  // An empty writtenKeys proves that nothing was written at all, not merely that equal values were
  // written again.
  EXPECT_TRUE(store().writtenKeys.empty());
  EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

// The picker opens where the last folder scan chose, not in the current
// output folder, and with nothing when no scan ever chose.
TEST_F(OutputFolderTest, PickerStartsInTheLastScannedFolder) {
  // The first press happens while "LastFolder" is unset and the second after it is set; the
  // field's "/srv/out/" is never offered as the start.
  chooseFolder("");
  store().values.insert("LastFolder", "/home/ada/scans");
  chooseFolder("");
  ASSERT_EQ(test.dialogs.shown.size(), 2u);
  for (const ShownDialog& picker : test.dialogs.shown) {
    EXPECT_EQ(picker.kind, ShownDialog::Kind::Folder);
    EXPECT_EQ(picker.text, "Please select folder:");
  }
  EXPECT_EQ(test.dialogs.shown[0].defaultText, "");
  EXPECT_EQ(test.dialogs.shown[1].defaultText, "/home/ada/scans");
}

TEST_F(OutputFolderTest, UnwritableStoreIsReportedAtTheStoringStepAndTheFieldStillSet) {
  // Every write to the store now fails. The single message must come from the storing step, yet
  // the field still takes the chosen text.
  store().refuseWrites = true;
  chooseFolder("/tmp/Results");
  ASSERT_EQ(test.dialogs.messages().size(), 1);
  EXPECT_TRUE(test.dialogs.messages()[0].startsWith(
      "Permission denied\r\nin Tallowin2021/08/31.Form1.PushButton5_Click at line 104\r\r"));
  EXPECT_EQ(form->outputFolderField()->text(), "/tmp/Results/");
}

TEST_F(OutputFolderTest, EveryKeystrokeStoresTheTextAsTyped) {
  form->outputFolderField()->clear();
  // Clearing after clear() counts only the keystrokes' writes.
  store().writtenKeys.clear();
  const QString typed = "/tmp/Out";
  for (qsizetype i = 0; i < typed.size(); ++i) {
    QTest::keyClick(form->outputFolderField(), typed[i].toLatin1());
    // After each key the stored value is the prefix typed so far, for example "/tm" after three
    // keys.
    EXPECT_EQ(stored("Output Folder"), typed.left(i + 1));
  }
  // Eight characters give eight writes, all to the same key.
  EXPECT_EQ(store().writtenKeys, std::vector<QString>(typed.size(), "Output Folder"));
  EXPECT_EQ(form->outputFolderField()->text(), "/tmp/Out");
}

// An empty stored folder is a value of its own: the next start shows the
// empty field, not the default.
TEST_F(OutputFolderTest, EmptiedFieldIsStoredAndRestoredEmpty) {
  form->outputFolderField()->selectAll();
  // With everything selected, one Backspace empties the field, so the stored value becomes ""
  // rather than "<absent>".
  QTest::keyClick(form->outputFolderField(), Qt::Key_Backspace);
  EXPECT_EQ(stored("Output Folder"), "");

  // A second window on the same platform shares the settings store, so it stands for the next
  // start.
  MainWindow next_start(test.platform);
  RestoreOutputFolder(next_start, "/home/ada/Desktop/");
  EXPECT_EQ(next_start.outputFolderField()->text(), "");
}

TEST_F(OutputFolderTest, RestoreTakesTheDefaultOnlyWhenNothingWasStored) {
  // SetUp cleared the store, so the key is absent here and the default is used.
  RestoreOutputFolder(*form, "/home/ada/Desktop/");
  EXPECT_EQ(form->outputFolderField()->text(), "/home/ada/Desktop/");
  store().values.insert("Output Folder", "/data/results");
  // A stored value wins even when it lacks the final separator.
  RestoreOutputFolder(*form, "/home/ada/Desktop/");
  EXPECT_EQ(form->outputFolderField()->text(), "/data/results");
  // Each restore writes the key back once, so two restores give two writes.
  EXPECT_EQ(store().writtenKeys, (std::vector<QString>{"Output Folder", "Output Folder"}));
}

// Focus arriving by the keyboard or from the program selects the whole text,
// so that typing replaces the folder.
TEST_F(OutputFolderTest, FocusSelectsTheWholeText) {
  // Keyboard focus and Tab handling need the window to be active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  const std::vector<std::pair<const char*, std::function<void()>>> arrivals = {
      {"Tab from the button before it",
       [&] {
         form->loadSamplesButton()->setFocus();
         QTest::keyClick(form->loadSamplesButton(), Qt::Key_Tab);
       }},
      {"Shift+Tab from the button after it",
       [&] {
         form->chooseOutputFolderButton()->setFocus();
         QTest::keyClick(form->chooseOutputFolderButton(), Qt::Key_Backtab, Qt::ShiftModifier);
       }},
      {"the program", [&] { form->outputFolderField()->setFocus(Qt::OtherFocusReason); }},
  };
  for (const auto& [how, arrive] : arrivals) {
    SCOPED_TRACE(how);
    form->fileListView()->setFocus();
    // Focus is moved away and the cursor put mid-text, so a full selection from 0 can only come
    // from the arrival.
    form->outputFolderField()->setCursorPosition(3);
    arrive();
    ASSERT_EQ(QApplication::focusWidget(), form->outputFolderField());
    EXPECT_EQ(form->outputFolderField()->selectionStart(), 0);
    EXPECT_EQ(form->outputFolderField()->selectedText(), "/srv/out/");
  }
}

}  // namespace
}  // namespace quillorn::testing

namespace quillorn::testing {
namespace {

// A run into "~/out" writes into out in the home folder, as a shell would
// read the path; the field and the stored setting keep what was typed.
TEST_F(OutputFolderTest, ALeadingTildeInTheFieldIsTheHomeFolder) {
  const QString home = test.homeFolder.path();
  ASSERT_TRUE(QDir(home).mkpath("out"));
  QTemporaryDir sources;
  QFile source(sources.filePath("notes.md"));
  ASSERT_TRUE(source.open(QIODevice::WriteOnly));
  source.write("one");
  source.close();
  form->fileList().append(source.fileName());
  form->operationSelector()->setCurrentIndex(0);  // at the beginning of each line
  test.dialogs.inputAnswers.push_back("> ");

  // The run resolves "~/out" against the fixture's home folder, which is checked through the
  // output file below.
  form->outputFolderField()->setText("~/out");
  form->startButton()->click();

  ASSERT_EQ(test.dialogs.messages().value(0), "Done.");
  QFile output(home + "/out/notes.txt");
  ASSERT_TRUE(output.open(QIODevice::ReadOnly));
  // Operation 0 put the answered "> " before the line "one". The output is named notes.txt, not
  // notes.md.
  EXPECT_EQ(output.readAll(), "> one");
  EXPECT_EQ(form->outputFolderField()->text(), "~/out");
  EXPECT_EQ(stored("Output Folder"), "~/out");
}

}  // namespace
}  // namespace quillorn::testing
