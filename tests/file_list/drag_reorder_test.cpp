#include <gtest/gtest.h>

#include "file_list/drag_reorder.h"
#include "file_list/file_list_model.h"
#include "file_list/list_editing.h"

namespace quillorn {
namespace {

// Rows are 10 pixels high from y = 0; the rows area is 100 pixels high.
class FakeRowsView : public ReorderView {
 public:
  explicit FakeRowsView(FileListModel& list) : list_(list) {}
  int selected = 0;
  std::vector<int> scrolledTo;

  int rowAt(QPoint p) override {
    const int row = p.y() / 10 + 1;
    return p.y() >= 0 && row <= list_.count() ? row : 0;
  }
  int selectedRow() override { return selected; }
  void selectRow(int row) override { selected = row; }
  void ensureRowVisible(int row) override { scrolledTo.push_back(row); }
  EdgeZone edgeZoneOf(QPoint p) override {
    return p.y() < 25 ? EdgeZone::Upper : p.y() >= 75 ? EdgeZone::Lower : EdgeZone::Middle;
  }

 private:
  FileListModel& list_;
};

QPoint Row(int row) { return {5, (row - 1) * 10 + 5}; }

class DragReorderTest : public ::testing::Test {
 protected:
  void fill(const QStringList& texts) {
    for (const QString& t : texts) list.append(t);
    list.announcePendingRows();
  }
  QStringList rows() const {
    QStringList texts;
    for (int i = 1; i <= list.count(); ++i) texts << list.textAt(i);
    return texts;
  }
  void press(int row) {
    view.selected = row;
    drag.mouseDown();
    drag.itemClick();
  }

  FileListModel list;
  FakeRowsView view{list};
  DragReorder drag{list, view};
};

TEST_F(DragReorderTest, DraggedPathIsCarriedAlongTheRowsItPasses) {
  fill({"A", "B", "C", "D"});
  press(1);
  drag.mouseMove(Row(2));
  drag.mouseMove(Row(3));
  EXPECT_EQ(rows(), (QStringList{"B", "C", "A", "D"}));
  EXPECT_EQ(view.selected, 3);
  EXPECT_EQ(drag.dragItem(), 3);
}

TEST_F(DragReorderTest, SkippedRowsKeepTheirPlacesAndDuplicatesAreNeverPassed) {
  fill({"A", "B", "A", "D"});
  press(1);
  drag.mouseMove(Row(4));  // a fast move exchanges only the two rows
  EXPECT_EQ(rows(), (QStringList{"D", "B", "A", "A"}));
  drag.mouseMove(Row(3));  // the same text: no exchange
  EXPECT_EQ(rows(), (QStringList{"D", "B", "A", "A"}));
}

TEST_F(DragReorderTest, NothingMovesWithoutAHeldButton) {
  fill({"A", "B"});
  press(1);
  drag.mouseUp();
  drag.mouseMove(Row(2));
  EXPECT_EQ(rows(), (QStringList{"A", "B"}));
  // The dragged row is kept: a later press off the rows drags it again.
  drag.mouseDown();
  drag.mouseMove(Row(2));
  EXPECT_EQ(rows(), (QStringList{"B", "A"}));
}

TEST_F(DragReorderTest, RemovedOrClearedDragItemIsDropped) {
  fill({"A", "B", "C"});
  press(2);
  list.removeAt(2);
  EXPECT_EQ(drag.dragItem(), 0);
  drag.mouseMove(Row(1));
  EXPECT_EQ(rows(), (QStringList{"A", "C"}));

  press(1);
  list.clear();
  fill({"X", "Y"});
  drag.mouseMove(Row(2));
  EXPECT_EQ(rows(), (QStringList{"X", "Y"}));
}

TEST_F(DragReorderTest, ExchangesNearTheEdgesBringTheNeighbourIntoView) {
  fill({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"});
  press(3);
  drag.mouseMove(Row(2));   // upper quarter: the row above comes into view
  drag.mouseMove(Row(1));   // upper quarter, first row: nothing above
  press(5);
  drag.mouseMove(Row(6));   // middle half: no scrolling
  press(9);
  drag.mouseMove(Row(10));  // lower quarter, last row: nothing below
  press(8);
  drag.mouseMove(Row(9));   // lower quarter: the row below
  EXPECT_EQ(view.scrolledTo, (std::vector<int>{1, 10}));
}

TEST(ListEditing, RemovesTheSelectedRowUnlessBusyOrNoneSelected) {
  FileListModel list;
  for (const char* t : {"A", "B", "C"}) list.append(t);
  RemoveSelectedRow(list, 2, /*busy=*/true);
  RemoveSelectedRow(list, 0, false);
  EXPECT_EQ(list.count(), 3);
  RemoveSelectedRow(list, 2, false);
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.textAt(2), QStringLiteral("C"));
  ClearFileList(list, true);
  EXPECT_EQ(list.count(), 2);
  ClearFileList(list, false);
  EXPECT_EQ(list.count(), 0);
}

}  // namespace
}  // namespace quillorn
