#include "ui/file_list_view.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace quillorn {

FileListView::FileListView(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);  // rows are laid out in O(1), however many
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);  // rows are never dragged out of the list
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(QHeaderView::Interactive);
  setMouseTracking(true);
  setAcceptDrops(true);
  setDropIndicatorShown(false);
}

void FileListView::showDragPointer(const std::optional<QCursor>& drag_cursor) {
  if (drag_cursor) viewport()->setCursor(*drag_cursor);
}

void FileListView::showArrowPointer() { viewport()->setCursor(Qt::ArrowCursor); }

int FileListView::rowAt(QPoint position) {
  const QModelIndex index = indexAt(position);
  return index.isValid() ? index.row() + 1 : 0;
}

int FileListView::selectedRow() {
  const QModelIndexList selected = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
  return selected.isEmpty() ? 0 : selected.front().row() + 1;
}

void FileListView::selectRow(int row) {
  const QModelIndex index = model()->index(row - 1, 0);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void FileListView::ensureRowVisible(int row) { scrollTo(model()->index(row - 1, 0)); }

EdgeZone FileListView::edgeZoneOf(QPoint position) {
  const int height = viewport()->height();
  if (position.y() < height / 4) return EdgeZone::Upper;
  if (position.y() >= height - height / 4) return EdgeZone::Lower;
  return EdgeZone::Middle;
}

void FileListView::mousePressEvent(QMouseEvent* event) {
  emit mouseDown();
  QTreeView::mousePressEvent(event);
  if (indexAt(event->position().toPoint()).isValid()) emit itemClicked();
}

void FileListView::mouseMoveEvent(QMouseEvent* event) {
  // With a button held the window reorders rows itself; the view's own
  // drag selection and auto-scroll would fight it.
  if (event->buttons() == Qt::NoButton) QTreeView::mouseMoveEvent(event);
  emit mouseMoved(event->position().toPoint());
}

void FileListView::mouseReleaseEvent(QMouseEvent* event) {
  QTreeView::mouseReleaseEvent(event);
  emit mouseUp();
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeView::mouseDoubleClickEvent(event);
  emit listDoubleClicked();
}

void FileListView::keyPressEvent(QKeyEvent* event) {
  emit keyDown(event->key(), event->modifiers());
  // Shift+F10 asks for the context menu as the Menu key does; the platform
  // turns only the Menu key into a context-menu event of its own.
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    QContextMenuEvent asked(QContextMenuEvent::Keyboard, QPoint(), QPoint(), event->modifiers());
    QCoreApplication::sendEvent(this, &asked);
    return;
  }
  QTreeView::keyPressEvent(event);
}

void FileListView::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (event->reason() != QContextMenuEvent::Keyboard) {
    emit contextMenuAsked(rowAt(event->pos()), event->globalPos());
    return;
  }
  // From the keyboard: the selected row, with the menu at its lower left.
  const int row = selectedRow();
  QRect place = row > 0 ? visualRect(model()->index(row - 1, 0)) : QRect();
  place = place.intersected(viewport()->rect());
  const QPoint corner = place.isValid() ? place.bottomLeft() : QPoint(0, 0);
  emit contextMenuAsked(row, viewport()->mapToGlobal(corner));
}

}  // namespace quillorn

namespace quillorn {

// Entering and moving over the list are one question to the window: may this
// data be dropped here?
void FileListView::dragEnterEvent(QDragEnterEvent* event) {
  event->acceptProposedAction();
  emit dragMovedOver(event);
}

void FileListView::dragMoveEvent(QDragMoveEvent* event) {
  event->acceptProposedAction();
  emit dragMovedOver(event);
}

void FileListView::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
  emit dropped(event);
}

}  // namespace quillorn
