/*
 * Drives the main window's file list view with simulated input and checks the result on the list
 * model: the heading and the column width, removal of the selected row by double click or Delete,
 * that nothing is removed while the busy pointer shows or nothing is selected, reordering by
 * dragging with the mouse, and that many appended rows reach the view in one insertion. Rows are
 * numbered from 1 in this fixture, and only centreOf turns a row into the model's 0-based index.
 * Each test fills the list and announces the rows before touching the view, so that the view can
 * select them and find where they are painted.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTest>

#include "file_list/file_list_model.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/main_window_fixture.h"

namespace quillorn {
namespace {

class FileListViewTest : public testing::MainWindowTest {
 protected:
  void SetUp() override { createForm(); }

  void fill(std::initializer_list<const char*> texts) {
    for (const char* t : texts) form->fileList().append(t);
    // The last test shows that appended rows reach the view together rather than one at a time.
    // Announcing them here lets selectRow and visualRect see the rows without waiting for the
    // event loop.
    form->fileList().announcePendingRows();
  }
  QStringList rows() const {
    QStringList texts;
    for (int i = 1; i <= form->fileList().count(); ++i) texts << form->fileList().textAt(i);
    return texts;
  }
  FileListView& view() { return *form->fileListView(); }
  QWidget* viewport() { return view().viewport(); }
  // Row 1 is index(0), and the point is the centre of the rectangle where the view paints that
  // row.
  QPoint centreOf(int row) { return view().visualRect(form->fileList().index(row - 1)).center(); }
  void select(int row) { view().selectRow(row); }
};

TEST_F(FileListViewTest, OneWideColumnHeadedTextFiles) {
  EXPECT_EQ(form->fileList().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
            QStringLiteral("Text File(s)"));
  EXPECT_FALSE(view().header()->isHidden());
  // This is integer division, so the expected width is 466.
  EXPECT_EQ(view().header()->sectionSize(0), 7000 / 15);
  EXPECT_FALSE(view().header()->stretchLastSection());
}

TEST_F(FileListViewTest, DoubleClickAndDeleteRemoveTheSelectedRow) {
  fill({"A", "B", "C", "D"});
  select(2);
  // Double-clicking row 2 removes B, and A, C and D stay in their order.
  QTest::mouseDClick(viewport(), Qt::LeftButton, {}, centreOf(2));
  EXPECT_EQ(rows(), (QStringList{"A", "C", "D"}));

  // Delete removes the selected row both with no modifier and with Shift and Ctrl held. Removing
  // row 1 twice takes A and then C, which leaves D.
  for (Qt::KeyboardModifiers modifiers :
       {Qt::KeyboardModifiers(Qt::NoModifier), Qt::ShiftModifier | Qt::ControlModifier}) {
    select(1);
    QTest::keyClick(&view(), Qt::Key_Delete, modifiers);
  }
  EXPECT_EQ(rows(), QStringList{"D"});
  // Backspace is not a removal key, so D stays.
  QTest::keyClick(&view(), Qt::Key_Backspace);
  EXPECT_EQ(rows(), QStringList{"D"});
}

TEST_F(FileListViewTest, NothingIsRemovedWhileBusyOrWithoutASelection) {
  fill({"A", "B"});
  // With no row selected, Delete has nothing to remove.
  view().clearSelection();
  QTest::keyClick(&view(), Qt::Key_Delete);
  select(1);
  // Under the busy pointer, Delete, a double click and the Clear List button all leave both rows
  // in place.
  form->setWindowPointer(WindowPointer::Busy);
  QTest::keyClick(&view(), Qt::Key_Delete);
  QTest::mouseDClick(viewport(), Qt::LeftButton, {}, centreOf(1));
  form->clearListButton()->click();
  EXPECT_EQ(rows(), (QStringList{"A", "B"}));

  form->setWindowPointer(WindowPointer::Default);
  form->clearListButton()->click();
  EXPECT_TRUE(rows().isEmpty());
}

TEST_F(FileListViewTest, DraggingWithTheMouseCarriesThePath) {
  fill({"A", "B", "C", "D"});
  // A press on row 1, moves over rows 2 and 3 and a release on row 3 carry A to the third place. B
  // and C move up, and the selection follows A to row 3.
  QTest::mousePress(viewport(), Qt::LeftButton, {}, centreOf(1));
  for (int row : {2, 3}) {
    // Each move reports the left button as held, so the view treats it as a drag and not as a
    // plain hover.
    QMouseEvent move(QEvent::MouseMove, centreOf(row), viewport()->mapToGlobal(centreOf(row)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport(), &move);
  }
  QTest::mouseRelease(viewport(), Qt::LeftButton, {}, centreOf(3));
  EXPECT_EQ(rows(), (QStringList{"B", "C", "A", "D"}));
  EXPECT_EQ(view().selectedRow(), 3);
  // After the release, the drag state must no longer record a pressed button.
  EXPECT_FALSE(form->dragReorder().mouseIsDown());
}

TEST_F(FileListViewTest, ManyAppendedRowsReachTheViewInOneAnnouncement) {
  int insertions = 0;
  QObject::connect(&form->fileList(), &QAbstractItemModel::rowsInserted,
                   [&] { ++insertions; });
  // The count is 5000 right after the appends, but the view hears of the rows only once, when the
  // event loop runs.
  for (int i = 0; i < 5000; ++i) form->fileList().append(QString::number(i));
  EXPECT_EQ(form->fileList().count(), 5000);
  QCoreApplication::processEvents();
  EXPECT_EQ(insertions, 1);
  EXPECT_EQ(view().model()->rowCount(), 5000);
}

}  // namespace
}  // namespace quillorn
