#include "ui/file_list_view.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <algorithm>

#include "ui/path_elision.h"

namespace quillorn {
namespace {

// Paints each path shortened to its cell, keeping the file name whole.
class PathDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QStyle* style = option->widget ? option->widget->style() : nullptr;
    if (!style) return;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, option, option->widget);
    // The style keeps a margin on each side of the text.
    const int margins =
        2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1);
    option->text = ElidePath(option->text, option->fontMetrics, text.width() - margins);
  }
};

// The column's smallest width when the list is made narrower.
constexpr int kNarrowestColumn = 80;

}  // namespace

FileListView::FileListView(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);  // rows are laid out in O(1), however many
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setTextElideMode(Qt::ElideMiddle);
  setItemDelegate(new PathDelegate(this));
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

std::vector<int> FileListView::selectedRows() const {
  std::vector<int> rows;
  if (!selectionModel()) return rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row() + 1);
  std::sort(rows.begin(), rows.end());
  return rows;
}

void FileListView::selectRows(const std::vector<int>& rows, int current) {
  QItemSelection selection;
  for (int row : rows) {
    const QModelIndex index = model()->index(row - 1, 0);
    selection.select(index, index);
  }
  selectionModel()->setCurrentIndex(model()->index(current - 1, 0), QItemSelectionModel::NoUpdate);
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int FileListView::selectedRow() {
  if (!selectionModel()) return 0;
  const QModelIndex current = selectionModel()->currentIndex();
  if (current.isValid() && selectionModel()->isRowSelected(current.row())) return current.row() + 1;
  const std::vector<int> rows = selectedRows();
  return rows.empty() ? 0 : rows.front();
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
  // Alt+Up and Alt+Down move the selected rows (the window's handler does
  // it); the view's own cursor keys must not move the selection as well.
  const bool up_or_down = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
  if (up_or_down && (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) return;
  // Shift+F10 asks for the context menu as the Menu key does; the platform
  // turns only the Menu key into a context-menu event of its own.
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    QContextMenuEvent asked(QContextMenuEvent::Keyboard, QPoint(), QPoint(), event->modifiers());
    QCoreApplication::sendEvent(this, &asked);
    return;
  }
  QTreeView::keyPressEvent(event);
}

void FileListView::setFollowingColumnWidth(int width) {
  header()->resizeSection(0, width);
  followedWidth_ = this->width();
}

void FileListView::resizeEvent(QResizeEvent* event) {
  QTreeView::resizeEvent(event);
  // Sizes set while the list was hidden arrive in one event with no old
  // size; the width the column last followed says what changed.
  if (followedWidth_ < 0 || width() == followedWidth_) return;
  const int gained = width() - followedWidth_;
  followedWidth_ = width();
  header()->resizeSection(0, std::max(kNarrowestColumn, header()->sectionSize(0) + gained));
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
