// "Preview Result…" in the file list's context menu, through the real
// window: opened by a right click, the Menu key or Shift+F10, asking as a
// run would, showing the row's file, writing nothing.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include "file_list/file_list_model.h"
#include "platform/failure.h"
#include "support/temp_files.h"
#include "text_ops/catalogue.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/main_window_fixture.h"

namespace quillorn {
namespace {

using testing::ShownDialog;
using testing::TempFolder;

class PreviewMenuTest : public testing::MainWindowTest {
 protected:
  void SetUp() override {
    createForm();
    a = in.write(QStringLiteral("a.log"), "one\r\ntwo\r\n");
    b = in.write(QStringLiteral("b.log"), "b\n");
    form->fileList().append(a);
    form->fileList().append(b);
    form->fileList().announcePendingRows();
    form->outputFolderField()->setText(in.path());  // outputs would go beside the sources
    form->operationSelector()->setCurrentIndex(0);  // "Add x to beginning of each line…"
    before = entries();
  }
  void TearDown() override { form->listMenu()->close(); }

  FileListView& view() { return *form->fileListView(); }
  QWidget* viewport() { return view().viewport(); }
  QPoint centreOf(int row) { return view().visualRect(form->fileList().index(row - 1)).center(); }
  QStringList rows() const {
    QStringList texts;
    for (int i = 1; i <= form->fileList().count(); ++i) texts << form->fileList().textAt(i);
    return texts;
  }
  QStringList entries() const { return QDir(in.path()).entryList(QDir::Files, QDir::Name); }

  // A right click as the platform delivers it: the button's press, then
  // the context-menu event (the release goes to the menu).
  void rightClick(QPoint at) {
    QTest::mousePress(viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(viewport(), &event);
  }
  // The Menu key: the platform sends the focused list a keyboard
  // context-menu event of its own.
  void menuKey() {
    view().setFocus();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QCoreApplication::sendEvent(&view(), &event);
  }
  void choosePreview() {
    QMenu* menu = form->listMenu();
    ASSERT_TRUE(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(form->previewAction()).center());
  }

  TempFolder in;
  QString a, b;
  QStringList before;
};

TEST_F(PreviewMenuTest, RightClickPreviewsTheRowUnderThePointerAndWritesNothing) {
  rightClick(centreOf(2));
  ASSERT_TRUE(form->listMenu()->isVisible());
  EXPECT_EQ(form->previewAction()->text(), QString::fromUtf8("Preview Result\u2026"));
  EXPECT_TRUE(form->previewAction()->isEnabled());
  test.dialogs.inputAnswers = {QStringLiteral("> ")};
  choosePreview();

  EXPECT_EQ(test.dialogs.prompts(), QStringList({prompt::kTextToAdd}));
  ASSERT_EQ(test.dialogs.previews.size(), 1u);
  EXPECT_EQ(test.dialogs.previews[0].title, "Preview Result: b.log");
  EXPECT_EQ(test.dialogs.previews[0].after.front().pieces.front().text, "> b");
  EXPECT_EQ(entries(), before);

  // Asked for each file, the prompt names the row, as the run's would.
  form->eachFileOption()->click();
  rightClick(centreOf(1));
  test.dialogs.inputAnswers = {QStringLiteral("#")};
  choosePreview();
  EXPECT_EQ(test.dialogs.prompts().back(), "File 1. " + prompt::kTextToAdd);
  ASSERT_EQ(test.dialogs.previews.size(), 2u);
  EXPECT_EQ(test.dialogs.previews[1].title, "Preview Result: a.log");
  EXPECT_EQ(entries(), before);
}

// The right button's release never reaches the list, which must not go on
// dragging the clicked row when the pointer moves on with no button held.
TEST_F(PreviewMenuTest, TheMenuEndsTheButtonPressForReordering) {
  rightClick(centreOf(1));
  form->listMenu()->close();
  QTest::mouseMove(viewport(), centreOf(2));
  EXPECT_EQ(rows(), QStringList({a, b}));
  EXPECT_FALSE(form->dragReorder().mouseIsDown());
}

TEST_F(PreviewMenuTest, MenuKeyAndShiftF10OpenTheMenuForTheSelectedRow) {
  view().selectRow(1);
  menuKey();
  test.dialogs.inputAnswers = {QStringLiteral("> ")};
  choosePreview();
  ASSERT_EQ(test.dialogs.previews.size(), 1u);
  EXPECT_EQ(test.dialogs.previews[0].title, "Preview Result: a.log");

  form->listMenu()->close();
  view().selectRow(2);
  QTest::keyClick(&view(), Qt::Key_F10, Qt::ShiftModifier);
  test.dialogs.inputAnswers = {QStringLiteral("> ")};
  choosePreview();
  ASSERT_EQ(test.dialogs.previews.size(), 2u);
  EXPECT_EQ(test.dialogs.previews[1].title, "Preview Result: b.log");
  EXPECT_EQ(rows(), QStringList({a, b}));
}

TEST_F(PreviewMenuTest, WithoutAnOperationOrWhileBusyTheItemIsDisabled) {
  form->operationSelector()->setCurrentIndex(4);  // a separator
  ASSERT_EQ(form->operationSelector()->currentText(), kSeparatorLabel);
  rightClick(centreOf(1));
  ASSERT_TRUE(form->listMenu()->isVisible());
  EXPECT_FALSE(form->previewAction()->isEnabled());
  EXPECT_FALSE(form->previewAction()->toolTip().isEmpty());
  choosePreview();
  EXPECT_TRUE(test.dialogs.shown.empty());

  form->listMenu()->close();
  form->operationSelector()->setCurrentIndex(0);
  form->setWindowPointer(WindowPointer::Busy);
  rightClick(centreOf(1));
  EXPECT_FALSE(form->previewAction()->isEnabled());
  form->setWindowPointer(WindowPointer::Default);
}

TEST_F(PreviewMenuTest, NoMenuBelowTheRowsOrOnAnEmptyList) {
  rightClick(QPoint(5, viewport()->height() - 3));
  EXPECT_FALSE(form->listMenu()->isVisible());
  form->fileList().clear();
  menuKey();
  EXPECT_FALSE(form->listMenu()->isVisible());
}

TEST_F(PreviewMenuTest, AnUnreadableSourceIsAPlainMessage) {
  form->operationSelector()->setCurrentIndex(6);  // "Add enter…": no prompt
  test.files.beforeRead = [](const QString&) { throw Failure(FailureKind::PermissionDenied); };
  rightClick(centreOf(1));
  choosePreview();
  ASSERT_EQ(test.dialogs.shown.size(), 1u);
  EXPECT_EQ(test.dialogs.shown[0].kind, ShownDialog::Kind::Message);
  EXPECT_EQ(test.dialogs.shown[0].text, a + ": Permission denied");
  EXPECT_TRUE(test.dialogs.previews.empty());
}

}  // namespace
}  // namespace quillorn
