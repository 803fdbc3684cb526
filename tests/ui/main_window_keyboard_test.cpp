// The window by keyboard: Enter clicks the focused button, and in the list
// Ctrl and Shift select several rows, Alt+Up and Alt+Down move them, and
// Delete removes them all.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "file_list/file_list_model.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/file_list_view.h"

namespace quillorn::testing {
namespace {

// Fixture in which each test starts with the window exposed and active, so mouse and key clicks
// reach it.
class MainWindowKeyboardTest : public MainWindowTest {
 protected:
  void SetUp() override {
    createForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Makes the form the active window so that focus, and with it key clicks, land in it.
    QApplication::setActiveWindow(form.get());
  }

  // Appends every text, then announces the pending rows once.
  void fill(const QStringList& texts) {
    for (const QString& t : texts) form->fileList().append(t);
    form->fileList().announcePendingRows();
  }
  QStringList rows() const {
    QStringList texts;
    // File list rows are numbered from 1, so the loop runs from 1 to count.
    for (int i = 1; i <= form->fileList().count(); ++i) texts << form->fileList().textAt(i);
    return texts;
  }
  FileListView& list() { return *form->fileListView(); }
  // Converts the 1-based row to the model's 0-based index before asking for its rectangle.
  QPoint centreOf(int row) { return list().visualRect(form->fileList().index(row - 1)).center(); }
  void click(int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(list().viewport(), Qt::LeftButton, modifiers, centreOf(row));
  }
  QStringList selectedTexts() {
    QStringList texts;
    // selectedRows gives the same 1-based numbers that textAt takes.
    for (int row : list().selectedRows()) texts << form->fileList().textAt(row);
    return texts;
  }
};

TEST_F(MainWindowKeyboardTest, EnterAndReturnClickTheFocusedButton) {
  // Both keys are tried. The dialogs are cleared each round, so each key must produce its own "No
  // files added." message.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    test.dialogs.shown.clear();
    form->startButton()->setFocus();
    QTest::keyClick(form->startButton(), key);
    // With nothing listed the run says so: the button was clicked.
    EXPECT_EQ(test.dialogs.messages(), QStringList{"No files added."}) << int(key);
  }
  fill({"A", "B"});
  form->clearListButton()->setFocus();
  // Return on the focused Clear List button empties both rows.
  QTest::keyClick(form->clearListButton(), Qt::Key_Return);
  EXPECT_EQ(form->fileList().count(), 0);
}

TEST_F(MainWindowKeyboardTest, EnterElsewhereClicksNoButton) {
  fill({"A", "B"});
  form->outputFolderField()->setFocus();
  QTest::keyClick(form->outputFolderField(), Qt::Key_Return);
  list().setFocus();
  QTest::keyClick(&list(), Qt::Key_Return);
  form->clearListButton()->setFocus();
  // Return with Alt held does not count as a click, so both rows remain.
  QTest::keyClick(form->clearListButton(), Qt::Key_Return, Qt::AltModifier);
  EXPECT_EQ(form->fileList().count(), 2);
  EXPECT_TRUE(test.dialogs.shown.empty());
}

TEST_F(MainWindowKeyboardTest, CtrlAndShiftSelectSeveralRowsAndDeleteRemovesThemAll) {
  fill({"A", "B", "C", "D", "E", "F"});
  click(2);
  click(4, Qt::ControlModifier);
  // After clicking row 2 and Ctrl-clicking rows 4 and 6, Delete removes B, D and F, leaving A, C,
  // E.
  click(6, Qt::ControlModifier);
  EXPECT_EQ(selectedTexts(), (QStringList{"B", "D", "F"}));
  QTest::keyClick(&list(), Qt::Key_Delete);
  EXPECT_EQ(rows(), (QStringList{"A", "C", "E"}));

  click(1);
  // Shift-click from row 1 to row 2 selects A and C, so only E is left.
  click(2, Qt::ShiftModifier);
  QTest::keyClick(&list(), Qt::Key_Delete);
  EXPECT_EQ(rows(), QStringList{"E"});
}

TEST_F(MainWindowKeyboardTest, AltUpAndDownMoveTheSelectedRowsWhichStaySelected) {
  fill({"A", "B", "C", "D", "E"});
  click(2);
  click(4, Qt::ControlModifier);
  // Each selected row swaps with the one above it: B passes A and D passes C.
  QTest::keyClick(&list(), Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(rows(), (QStringList{"B", "A", "D", "C", "E"}));
  EXPECT_EQ(selectedTexts(), (QStringList{"B", "D"}));
  EXPECT_EQ(form->fileList().textAt(list().selectedRow()), "D");  // the row clicked last

  // B is already on top and stays there, while D moves up beside it, giving B, D, A, C, E.
  QTest::keyClick(&list(), Qt::Key_Up, Qt::AltModifier);  // B is first: D closes up
  EXPECT_EQ(rows(), (QStringList{"B", "D", "A", "C", "E"}));
  // Five presses carry B and D to the bottom, and further presses leave them there; both stay
  // selected.
  for (int i = 0; i < 5; ++i) QTest::keyClick(&list(), Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(rows(), (QStringList{"A", "C", "E", "B", "D"}));
  EXPECT_EQ(selectedTexts(), (QStringList{"B", "D"}));

  // Up without Alt moves the cursor, not the rows.
  QTest::keyClick(&list(), Qt::Key_Up);
  EXPECT_EQ(rows(), (QStringList{"A", "C", "E", "B", "D"}));
}

TEST_F(MainWindowKeyboardTest, RowsStayWhileBusy) {
  fill({"A", "B", "C"});
  click(2);
  click(3, Qt::ControlModifier);
  // A busy pointer blocks both moving and deleting; the default pointer is restored afterwards.
  form->setWindowPointer(WindowPointer::Busy);
  QTest::keyClick(&list(), Qt::Key_Up, Qt::AltModifier);
  QTest::keyClick(&list(), Qt::Key_Delete);
  EXPECT_EQ(rows(), (QStringList{"A", "B", "C"}));
  form->setWindowPointer(WindowPointer::Default);
}

}  // namespace
}  // namespace quillorn::testing
