#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "tests/ui/cursor_test_file.h"
#include "tests/ui/form1_fixture.h"
#include "ui/look_and_feel.h"
#include "ui/progress_bar.h"

namespace quillorn::testing {
namespace {

class PointerRulesTest : public Form1Test {
 protected:
  void createShownForm(bool with_cursor_file = true) {
    if (with_cursor_file) {
      QFile file(HandCursorFilePath(test.platform));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(CursorFileBytes(9, 0));
    }
    createForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  // The mouse moves over the middle of control, as the window system
  // reports it.
  void moveOver(QWidget* control) {
    QTest::mouseMove(form->windowHandle(), control->mapTo(form.get(), control->rect().center()));
  }
  void moveOverBackground() { QTest::mouseMove(form->windowHandle(), QPoint(2, 2)); }

  Qt::CursorShape shownShape() const { return form->cursor().shape(); }
};

TEST_F(PointerRulesTest, HandOverEveryPushButton) {
  createShownForm();
  for (QPushButton* button : {form->pushButton1(), form->pushButton2(), form->pushButton3(),
                              form->pushButton4(), form->pushButton5(), form->pushButton7()}) {
    moveOverBackground();
    moveOver(button);
    EXPECT_EQ(form->windowPointer(), WindowPointer::Custom) << qPrintable(button->objectName());
    EXPECT_EQ(shownShape(), Qt::BitmapCursor);
  }
  EXPECT_TRUE(test.dialogs.shown.empty());
}

TEST_F(PointerRulesTest, ComboOptionsAndProgressBarKeepTheHand) {
  createShownForm();
  for (QWidget* keeper : {static_cast<QWidget*>(form->combo1()),
                          static_cast<QWidget*>(form->option2()),
                          static_cast<QWidget*>(form->progressBar1())}) {
    moveOver(form->pushButton2());
    moveOver(keeper);
    EXPECT_EQ(form->windowPointer(), WindowPointer::Custom) << qPrintable(keeper->objectName());
  }
}

TEST_F(PointerRulesTest, FramesFieldAndBackgroundRestoreTheDefault) {
  createShownForm();
  const auto frameEdge = [](QGroupBox* frame) {
    return frame->mapTo(frame->window(), QPoint(frame->width() - 4, frame->height() - 4));
  };
  for (QGroupBox* frame : {form->frame1(), form->frame2(), form->frame3()}) {
    moveOver(form->pushButton4());
    QTest::mouseMove(form->windowHandle(), frameEdge(frame));
    EXPECT_EQ(form->windowPointer(), WindowPointer::Default) << qPrintable(frame->objectName());
  }
  moveOver(form->pushButton4());
  moveOver(form->text1());
  EXPECT_EQ(form->windowPointer(), WindowPointer::Default);
  moveOver(form->pushButton4());
  moveOverBackground();
  EXPECT_EQ(form->windowPointer(), WindowPointer::Default);
  EXPECT_NE(shownShape(), Qt::BitmapCursor);
}

TEST_F(PointerRulesTest, BusyPointerIsNeverReplaced) {
  createShownForm();
  form->setWindowPointer(WindowPointer::Busy);
  for (QWidget* area : {static_cast<QWidget*>(form->pushButton1()),
                        static_cast<QWidget*>(form->frame2()), static_cast<QWidget*>(form->text1())})
    moveOver(area);
  moveOverBackground();
  EXPECT_EQ(form->windowPointer(), WindowPointer::Busy);
  EXPECT_EQ(shownShape(), Qt::WaitCursor);
}

TEST_F(PointerRulesTest, WithoutTheCursorFileThereIsNoHandAndNoFailure) {
  createShownForm(/*with_cursor_file=*/false);
  moveOver(form->pushButton1());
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
  EXPECT_TRUE(test.dialogs.messages()[0].contains(" at line 108\r\r"));
  EXPECT_FALSE(form->hasCustomPointer());
}

}  // namespace
}  // namespace quillorn::testing
