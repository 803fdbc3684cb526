#pragma once

#include <QPersistentModelIndex>
#include <QPoint>

namespace quillorn {

class FileListModel;

// Where the pointer is within the list's rows area, for edge scrolling.
enum class EdgeZone { Upper, Middle, Lower };

// What the reordering needs of the list's view. Rows are numbered from 1.
class ReorderView {
 public:
  virtual ~ReorderView() = default;
  virtual int rowAt(QPoint position) = 0;  // 0 when no row is there
  virtual int selectedRow() = 0;           // 0 when none is selected
  virtual void selectRow(int row) = 0;
  virtual void ensureRowVisible(int row) = 0;
  virtual EdgeZone edgeZoneOf(QPoint position) = 0;
};

// Reorders the list by dragging: the dragged path is carried from row to row
// by exchanging the texts of the row it leaves and the row it enters. Rows
// themselves never move, and nothing is written anywhere.
class DragReorder {
 public:
  DragReorder(FileListModel& list, ReorderView& view) : list_(list), view_(view) {}

  void mouseDown() { mouseIsDown_ = true; }
  // A row was clicked: it becomes the dragged row.
  void itemClick();
  void mouseMove(QPoint position);
  // The dragged row is kept, so a later press off the rows drags it again.
  void mouseUp() { mouseIsDown_ = false; }

  bool mouseIsDown() const { return mouseIsDown_; }
  // The dragged row, or 0; a row that was removed or cleared is dropped.
  int dragItem() const { return dragItem_.isValid() ? dragItem_.row() + 1 : 0; }

 private:
  void scrollNearEdge(QPoint position, int hover);

  FileListModel& list_;
  ReorderView& view_;
  bool mouseIsDown_ = false;
  QPersistentModelIndex dragItem_;  // DragItem
};

}  // namespace quillorn
