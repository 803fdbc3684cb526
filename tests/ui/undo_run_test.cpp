// Undoing a run from the window: the final message of a run with its
// counts and buttons, shown by the real message box, and Ctrl+Z in the
// main window, which asks first, naming the run.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "file_list/file_list_model.h"
#include "platform_gui/qt_dialogs.h"
#include "tests/support/modal_driver.h"
#include "tests/support/temp_files.h"
#include "tests/ui/main_window_fixture.h"
#include "text_ops/operation_table.h"

namespace quillorn::testing {
namespace {

// Holds what the real message box showed: its two texts, its button captions with the '&' mnemonic
// markers removed, and the caption of its default button.
struct SeenBox {
  QString text;
  QString informative;
  QStringList buttons;
  QString defaultButton;
};

// Shows the report in the real box, notes what it shows, then presses
// Return or the button captioned press.
RunReportAnswer ShowReal(const RunReportMessage& message, const QString& press, SeenBox& seen) {
  // The handler takes seen by reference so the caller can read it after the box closes, and takes
  // press by value.
  WhenModalOpens([&seen, press](QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    // A failed ASSERT here only returns from the handler, so the box is still answered further
    // down.
    ASSERT_NE(box, nullptr);
    seen = {box->text(), box->informativeText(), {}, {}};
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
      seen.buttons << button->text().remove('&');
      if (button->isDefault()) seen.defaultButton = button->text().remove('&');
    }
    // With no caption given, Return answers with the default button.
    if (press.isEmpty()) {
      QTest::keyClick(box, Qt::Key_Return);
      return;
    }
    for (QPushButton* button : box->findChildren<QPushButton*>())
      if (button->text().remove('&') == press) return button->click();
    // When no button carries the caption, the box is rejected.
    box->reject();
  });
  QtDialogs dialogs;
  // This call blocks until the handler above has answered the box.
  return dialogs.showRunReport(message, "Quillorn");
}

TEST(RunReportBoxTest, KeepsItsTextAddsTheCountsAndAnswersTheButtonPressed) {
  const RunReportMessage message{"Done.", "2 written · 0 unchanged · 0 failed · 0 replaced",
                                 "Failed: /x: Permission denied\n", true};
  SeenBox seen;
  EXPECT_EQ(ShowReal(message, {}, seen), RunReportAnswer::Ok);
  EXPECT_EQ(seen.text, "Done.");
  EXPECT_EQ(seen.informative, message.counts);
  // OK is the default button, which is why pressing Return answered Ok above.
  EXPECT_EQ(seen.defaultButton, "OK");
  for (const char* caption : {"OK", "Open Output Folder", "Undo Run", "Show Details…"})
    EXPECT_TRUE(seen.buttons.contains(caption)) << caption << " in " << seen.buttons.join('|').toStdString();

  EXPECT_EQ(ShowReal(message, "Undo Run", seen), RunReportAnswer::UndoRun);
  EXPECT_EQ(ShowReal(message, "Open Output Folder", seen), RunReportAnswer::OpenOutputFolder);

  // Nothing to undo, nothing to detail: neither button.
  EXPECT_EQ(ShowReal({"Done.", "0 written · 1 unchanged · 0 failed · 0 replaced", {}, false}, {}, seen),
            RunReportAnswer::Ok);
  EXPECT_FALSE(seen.buttons.contains("Undo Run"));
  EXPECT_FALSE(seen.buttons.contains("Show Details…"));
}

class UndoShortcutTest : public MainWindowTest {
 protected:
  void SetUp() override {
    // The previous value of XDG_STATE_HOME is saved and restored in TearDown, so each test keeps
    // its state under its own temporary folder.
    saved_ = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    createForm();
    form->activateWindow();
    // Key shortcuts reach only the active window, so SetUp waits for activation before any Ctrl+Z
    // is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override { qputenv("XDG_STATE_HOME", saved_); }

  void runOnce() {
    form->fileList().append(in.write("notes.log", "a"));
    form->outputFolderField()->setText(out.path());
    form->operationSelector()->setCurrentText(RowOf(OperationId::AddToLineStarts).label);
    form->sameChangeOption()->setChecked(true);
    // This queued answer is the text the add-to-line-starts prompt receives, so the run writes ">
    // a" into notes.txt.
    test.dialogs.inputAnswers.push_back(QStringLiteral("> "));
    form->startButton()->click();
  }
  void pressUndo(QWidget* where) { QTest::keyClick(where, Qt::Key_Z, Qt::ControlModifier); }

  TempFolder in, out, state;

 private:
  QByteArray saved_;
};

TEST_F(UndoShortcutTest, CtrlZAsksNamingTheRunThenUndoesItOnce) {
  runOnce();
  ASSERT_TRUE(QFile::exists(out.file("notes.txt")));
  test.dialogs.shown.clear();

  // Yes answers the confirmation, so two dialogs appear: the question and then the result of the
  // undo.
  test.dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  pressUndo(form->startButton());
  ASSERT_EQ(test.dialogs.shown.size(), 2u);
  const ShownDialog& question = test.dialogs.shown[0];
  EXPECT_EQ(question.buttons, MessageButtons::YesNo);
  EXPECT_TRUE(question.text.startsWith("Undo the run of ")) << question.text.toStdString();
  EXPECT_TRUE(question.text.contains(RowOf(OperationId::AddToLineStarts).label));
  EXPECT_TRUE(question.text.contains(" into " + out.path() + ": 1 written"));
  // The output file did not exist before the run, so undoing it removes the file and restores
  // nothing.
  EXPECT_EQ(test.dialogs.shown[1].text, "Undo Run: 0 restored · 1 removed · 0 left alone");
  EXPECT_FALSE(QFile::exists(out.file("notes.txt")));

  test.dialogs.shown.clear();
  // A second Ctrl+Z asks nothing and does not undo again; it only reports that the run was already
  // undone.
  pressUndo(form->startButton());
  ASSERT_EQ(test.dialogs.messages().size(), 1);
  EXPECT_TRUE(test.dialogs.messages()[0].endsWith(", was undone before."));
}

TEST_F(UndoShortcutTest, NoIsNoUndoAndTheOutputFieldKeepsCtrlZForItsText) {
  runOnce();
  test.dialogs.shown.clear();
  pressUndo(form->startButton());  // answered No
  EXPECT_TRUE(QFile::exists(out.file("notes.txt")));

  test.dialogs.shown.clear();
  // With focus in the output field, Ctrl+Z goes to the line edit and undoes the typed "/x"; no
  // dialog opens.
  form->outputFolderField()->setFocus();
  QTest::keyClicks(form->outputFolderField(), "/x");
  pressUndo(form->outputFolderField());
  EXPECT_TRUE(test.dialogs.shown.empty());
  EXPECT_EQ(form->outputFolderField()->text(), out.path());
}

}  // namespace
}  // namespace quillorn::testing
