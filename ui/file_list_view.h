#pragma once

#include <QCursor>
#include <QTreeView>
#include <optional>
#include <vector>

#include "file_list/drag_reorder.h"

namespace quillorn {

// The file list's view: one column in report view with a visible header that
// the user can drag wider than the list, and that grows and shrinks with the
// list. A path too long for the column loses the middle of its folders, so
// its file name stays in sight. Several rows can be selected. It reports the
// mouse and key events the window handles, and offers the reordering its row
// services.
class FileListView : public QTreeView, public ReorderView {
  Q_OBJECT

 public:
  explicit FileListView(QWidget* parent = nullptr);

  // The list's own pointer: the arrow, or the drag picture while dragging.
  void showDragPointer(const std::optional<QCursor>& drag_cursor);
  void showArrowPointer();

  // Sets the column's width; from then on the column takes whatever the
  // list gains or loses in width, so a larger window shows more of each path
  // and a column the user dragged wider stays that much wider.
  void setFollowingColumnWidth(int width);

  // Every selected row, from the top, numbered from 1.
  std::vector<int> selectedRows() const;
  // Selects exactly these rows; current becomes the current row.
  void selectRows(const std::vector<int>& rows, int current);

  // ReorderView
  int rowAt(QPoint position) override;
  // The current row when it is selected (the one clicked last), otherwise
  // the topmost selected row.
  int selectedRow() override;
  void selectRow(int row) override;
  void ensureRowVisible(int row) override;
  EdgeZone edgeZoneOf(QPoint position) override;

 signals:
  void mouseDown();
  void itemClicked();
  void mouseMoved(QPoint position);
  void mouseUp();
  void listDoubleClicked();
  void keyDown(int key, Qt::KeyboardModifiers modifiers);
  // The list's context menu is asked for: by a right click (row: the row
  // under the pointer) or by the Menu key or Shift+F10 (row: the selected
  // row); 0 when there is no row there. global_position is where the menu
  // goes.
  void contextMenuAsked(int row, QPoint global_position);
  // Data dragged over the list; a handler refuses it with event->ignore().
  void dragMovedOver(QDragMoveEvent* event);
  void dropped(QDropEvent* event);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int followedWidth_ = -1;  // the list's width the column's width goes with
};

}  // namespace quillorn
