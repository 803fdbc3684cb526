#include "file_list/drag_reorder.h"

#include "file_list/file_list_model.h"

namespace quillorn {

void DragReorder::itemClick() {
  const int selected = view_.selectedRow();
  dragItem_ = selected > 0 ? QPersistentModelIndex(list_.index(selected - 1)) : QPersistentModelIndex();
}

void DragReorder::mouseMove(QPoint position) {
  if (!mouseIsDown_) return;
  const int hover = view_.rowAt(position);  // HoverItem, for this step only
  const int drag = dragItem();
  if (drag == 0 || hover == 0 || list_.textAt(drag) == list_.textAt(hover)) return;

  const QString dragged = list_.textAt(drag);
  list_.setTextAt(drag, list_.textAt(hover));
  list_.setTextAt(hover, dragged);
  view_.selectRow(hover);
  dragItem_ = QPersistentModelIndex(list_.index(hover - 1));
  scrollNearEdge(position, hover);
}

// Near the top or bottom of the rows area the neighbour row is brought into
// view, so that a drag can carry a path beyond what the list shows.
void DragReorder::scrollNearEdge(QPoint position, int hover) {
  switch (view_.edgeZoneOf(position)) {
    case EdgeZone::Upper:
      if (hover >= 2) view_.ensureRowVisible(hover - 1);
      break;
    case EdgeZone::Lower:
      if (list_.count() >= hover + 1) view_.ensureRowVisible(hover + 1);
      break;
    case EdgeZone::Middle: break;
  }
}

}  // namespace quillorn
