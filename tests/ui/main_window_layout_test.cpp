/*
 * Checks the main window's layout at its designed 536 by 460 client size: every named control
 * exists, lies inside its container without overlapping a sibling, has its designed rectangle, and
 * Tab visits the controls in order. It also checks the size limits and title-bar buttons,
 * centring, the nine selector entries, the option group, the fonts, the idle progress bar, and
 * that closing reaches the pump.
 */
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "tests/ui/main_window_fixture.h"
#include "ui/file_list_view.h"
#include "ui/progress_bar.h"

namespace quillorn::testing {
namespace {

class MainWindowLayoutTest : public MainWindowTest {
 protected:
  // Waiting for exposure makes geometry and focus real before any test reads them.
  void SetUp() override {
    createForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  // The names of the controls that hold the focus as Tab is pressed
  // repeatedly, starting at the list.
  QStringList tabWalk(int presses) {
    QStringList names;
    // The walk starts at the list, whatever had focus before.
    form->fileListView()->setFocus();
    names << QApplication::focusWidget()->objectName();
    for (int i = 0; i < presses; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      names << QApplication::focusWidget()->objectName();
    }
    return names;
  }
};

TEST_F(MainWindowLayoutTest, TabWalksTheControlsInTheirOrderAndWrapsToTheList) {
  // Ten presses visit the nine other stops and come back to ListView1. Option2 is absent because
  // only one button of the option pair takes a Tab stop.
  EXPECT_EQ(tabWalk(10), QStringList({"ListView1", "Combo1", "Option1", "PushButton4",
                                      "PushButton1", "PushButton2", "PushButton7", "PushButton3",
                                      "Text1", "PushButton5", "ListView1"}));
}

TEST_F(MainWindowLayoutTest, EveryControlLiesInsideItsContainerWithoutOverlappingASibling) {
  const QList<QWidget*> containers = {form.get(), form->addOptionsFrame(), form->applyOptionsFrame(), form->outputFolderFrame()};
  for (QWidget* container : containers) {
    const QList<QWidget*> controls =
        container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
      // Separate windows and unnamed helper children are skipped.
      if (control->isWindow() || control->objectName().isEmpty()) continue;
      // Child geometry and the container's rect are both in the container's coordinates.
      EXPECT_TRUE(container->rect().contains(control->geometry()))
          << qPrintable(control->objectName()) << " leaves " << qPrintable(container->objectName());
      for (QWidget* other : controls)
        if (other != control && !other->objectName().isEmpty() && !other->isWindow())
          EXPECT_FALSE(control->geometry().intersects(other->geometry()))
              << qPrintable(control->objectName()) << " overlaps " << qPrintable(other->objectName());
    }
  }
}

TEST_F(MainWindowLayoutTest, EveryControlOfTheLayoutIsThereUnderItsName) {
  // findChild searches recursively, so controls inside the frames are found too.
  const QStringList names = {"ListView1",   "Combo1",      "ProgressBar1", "Frame1",
                             "Frame2",      "Frame3",      "Option1",      "Option2",
                             "PushButton1", "PushButton2", "PushButton3",  "PushButton4",
                             "PushButton5", "PushButton7", "Text1"};
  for (const QString& name : names)
    EXPECT_NE(form->findChild<QWidget*>(name), nullptr) << qPrintable(name);
}

TEST_F(MainWindowLayoutTest, WindowOpensAtItsDesignedClientAreaAndCanBeResizedAndMaximized) {
  // The designed client size sits between a smaller minimum and a far larger maximum, so the
  // window can shrink, grow and maximize.
  EXPECT_EQ(form->size(), QSize(536, 460));
  EXPECT_LT(form->minimumWidth(), 536);
  EXPECT_LT(form->minimumHeight(), 460);
  EXPECT_GT(form->maximumWidth(), 4000);
  EXPECT_TRUE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
}

// At its designed size every control is where the design puts it (in
// pixels, 15 twips each).
TEST_F(MainWindowLayoutTest, AtTheDesignedSizeEveryControlIsInItsDesignedPlace) {
  // Places are relative to each control's parent: Combo1, the options, Text1 and PushButton5 lie
  // inside their frames, hence an x of 16. For example, 8 pixels is 120 twips.
  const struct {
    const char* name;
    QRect place;
  } cases[] = {
      {"ListView1", {8, 8, 520, 122}},    {"PushButton4", {8, 136, 256, 27}},
      {"PushButton1", {272, 136, 256, 27}}, {"PushButton7", {8, 170, 256, 27}},
      {"PushButton3", {272, 170, 256, 27}}, {"Frame1", {8, 202, 520, 53}},
      {"Combo1", {16, 20, 488, 23}},       {"Frame2", {8, 258, 520, 69}},
      {"Option1", {16, 20, 249, 15}},      {"Option2", {16, 43, 289, 15}},
      {"Frame3", {8, 330, 520, 52}},       {"Text1", {16, 20, 436, 23}},
      {"PushButton5", {456, 20, 48, 23}},  {"PushButton2", {8, 390, 520, 27}},
      {"ProgressBar1", {8, 424, 520, 27}},
  };
  for (const auto& c : cases) {
    QWidget* control = form->findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_NE(control, nullptr) << c.name;
    EXPECT_EQ(control->geometry(), c.place) << c.name;
  }
}

TEST_F(MainWindowLayoutTest, WindowStartsCentredOnTheScreen) {
  // The window is placed before its frame is known; a frame of a few pixels
  // may shift it.
  const QPoint offset =
      form->frameGeometry().center() - form->screen()->availableGeometry().center();
  // Allows up to 20 pixels of Manhattan distance between the frame's centre and the centre of the
  // available area.
  EXPECT_LE(offset.manhattanLength(), 20);
}

TEST_F(MainWindowLayoutTest, SelectorOffersTheNineCatalogueEntriesIncludingTheSeparators) {
  EXPECT_FALSE(form->operationSelector()->isEditable());
  ASSERT_EQ(form->operationSelector()->count(), 9);
  int separators = 0;
  // Each comparison adds 0 or 1, and two of the nine entries are "-".
  for (int i = 0; i < 9; ++i) separators += form->operationSelector()->itemText(i) == "-";
  EXPECT_EQ(separators, 2);
}

TEST_F(MainWindowLayoutTest, OptionsFormOneGroupWithTheFirstSelected) {
  EXPECT_TRUE(form->sameChangeOption()->isChecked());
  // Clicking the second option clears the first, which shows the two form one exclusive group.
  form->eachFileOption()->click();
  EXPECT_FALSE(form->sameChangeOption()->isChecked());
}

TEST_F(MainWindowLayoutTest, FontsAreBoldArialLargerOnThePushButtons) {
  EXPECT_EQ(form->font().family(), "Arial");
  EXPECT_TRUE(form->font().bold());
  EXPECT_DOUBLE_EQ(form->font().pointSizeF(), 9);
  // Push buttons use 11.25 points, against 9 for the window, and stay bold.
  EXPECT_DOUBLE_EQ(form->startButton()->font().pointSizeF(), 11.25);
  EXPECT_TRUE(form->startButton()->font().bold());
}

TEST_F(MainWindowLayoutTest, ProgressBarStartsIdle) {
  EXPECT_EQ(form->progressBar()->text(), "Progress Bar");
  EXPECT_EQ(form->progressBar()->value(), 0);
}

TEST_F(MainWindowLayoutTest, ClosingTheWindowTellsRunningTasksToStop) {
  form->close();
  // windowClosed on the pump double shows that the close reached running tasks.
  EXPECT_TRUE(test.pump.windowClosed());
}

}  // namespace
}  // namespace quillorn::testing
