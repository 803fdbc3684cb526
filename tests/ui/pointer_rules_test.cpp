/*
 * Tests which pointer the main window shows as the mouse moves over its controls. Push buttons,
 * the selector, the each-file option and the progress bar show or keep the custom hand. Frames,
 * the output field and the background bring back the default. A busy pointer is never replaced. A
 * missing hand cursor file is passed over silently, while an unreadable one is reported as the
 * form loads it.
 */
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "tests/ui/cursor_test_file.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/look_and_feel.h"
#include "ui/progress_bar.h"

namespace quillorn::testing {
namespace {

class PointerRulesTest : public MainWindowTest {
 protected:
  void createShownForm(bool with_cursor_file = true) {
    if (with_cursor_file) {
      // The file must exist before createForm, because the form loads the hand cursor while it is
      // being built.
      QFile file(HandCursorFilePath(test.platform));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(CursorFileBytes(9, 0));
    }
    createForm();
    // Mouse moves are only delivered once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  // The mouse moves over the middle of control, as the window system
  // reports it.
  void moveOver(QWidget* control) {
    // mouseMove on the window handle takes window coordinates, so the control's centre is mapped
    // into the form.
    QTest::mouseMove(form->windowHandle(), control->mapTo(form.get(), control->rect().center()));
  }
  void moveOverBackground() { QTest::mouseMove(form->windowHandle(), QPoint(2, 2)); }

  Qt::CursorShape shownShape() const { return form->cursor().shape(); }
};

TEST_F(PointerRulesTest, HandOverEveryPushButton) {
  createShownForm();
  for (QPushButton* button : {form->addFolderButton(), form->startButton(), form->loadSamplesButton(),
                              form->addFilesButton(), form->chooseOutputFolderButton(), form->clearListButton()}) {
    // Going back to the background first means each button's own entry sets the hand, rather than
    // it carrying over from the button before.
    moveOverBackground();
    moveOver(button);
    EXPECT_EQ(form->windowPointer(), WindowPointer::Custom) << qPrintable(button->objectName());
    // BitmapCursor is the shape that shows the loaded custom pointer is in use.
    EXPECT_EQ(shownShape(), Qt::BitmapCursor);
  }
  EXPECT_TRUE(test.dialogs.shown.empty());
}

TEST_F(PointerRulesTest, ComboOptionsAndProgressBarKeepTheHand) {
  createShownForm();
  for (QWidget* keeper : {static_cast<QWidget*>(form->operationSelector()),
                          static_cast<QWidget*>(form->eachFileOption()),
                          static_cast<QWidget*>(form->progressBar())}) {
    // Starting over the start button puts the hand up first, so the check shows that each keeper
    // does not reset it.
    moveOver(form->startButton());
    moveOver(keeper);
    EXPECT_EQ(form->windowPointer(), WindowPointer::Custom) << qPrintable(keeper->objectName());
  }
}

TEST_F(PointerRulesTest, FramesFieldAndBackgroundRestoreTheDefault) {
  createShownForm();
  const auto frameEdge = [](QGroupBox* frame) {
    // The point lies 4 pixels inside the frame's bottom-right corner, away from the controls
    // within it.
    return frame->mapTo(frame->window(), QPoint(frame->width() - 4, frame->height() - 4));
  };
  for (QGroupBox* frame : {form->addOptionsFrame(), form->applyOptionsFrame(), form->outputFolderFrame()}) {
    // Each move starts from the hand over the add-files button, so a Default result shows an
    // actual change.
    moveOver(form->addFilesButton());
    QTest::mouseMove(form->windowHandle(), frameEdge(frame));
    EXPECT_EQ(form->windowPointer(), WindowPointer::Default) << qPrintable(frame->objectName());
  }
  moveOver(form->addFilesButton());
  moveOver(form->outputFolderField());
  EXPECT_EQ(form->windowPointer(), WindowPointer::Default);
  moveOver(form->addFilesButton());
  moveOverBackground();
  EXPECT_EQ(form->windowPointer(), WindowPointer::Default);
  EXPECT_NE(shownShape(), Qt::BitmapCursor);
}

TEST_F(PointerRulesTest, BusyPointerIsNeverReplaced) {
  createShownForm();
  form->setWindowPointer(WindowPointer::Busy);
  for (QWidget* area : {static_cast<QWidget*>(form->addFolderButton()),
                        static_cast<QWidget*>(form->applyOptionsFrame()), static_cast<QWidget*>(form->outputFolderField())})
    moveOver(area);
  moveOverBackground();
  EXPECT_EQ(form->windowPointer(), WindowPointer::Busy);
  // The busy pointer shows as WaitCursor even after the moves over a button, a frame, the field
  // and the background.
  EXPECT_EQ(shownShape(), Qt::WaitCursor);
}

TEST_F(PointerRulesTest, WithoutTheCursorFileThereIsNoHandAndNoFailure) {
  createShownForm(/*with_cursor_file=*/false);
  moveOver(form->addFolderButton());
  EXPECT_FALSE(form->hasCustomPointer());
  EXPECT_EQ(shownShape(), Qt::ArrowCursor);
  EXPECT_TRUE(test.dialogs.shown.empty());
}

TEST_F(PointerRulesTest, UnreadableCursorFileIsReportedAtTheLoadingStep) {
  QFile file(HandCursorFilePath(test.platform));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("no picture");
  file.close();
  createForm();
  ASSERT_EQ(test.dialogs.messages().size(), 1);
  // Creating the form shows exactly one message, which names the cursor-loading step, and the form
  // goes on without the hand.
  EXPECT_TRUE(test.dialogs.messages()[0].contains(" at line 108\r\r"));
  EXPECT_FALSE(form->hasCustomPointer());
}

}  // namespace
}  // namespace quillorn::testing
