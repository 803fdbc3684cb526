// The list's own editing: removing rows, clearing, reordering by dragging.

#include <QKeyEvent>

#include "file_list/file_list_model.h"
#include "file_list/list_editing.h"
#include "platform/platform.h"
#include "ui/file_list_view.h"
#include "ui/form1.h"

namespace quillorn {

void Form1::PushButton7_Click() {
  // The busy state is read from the window pointer, which a batch run sets to Busy.
  ClearListCommand(platform_.dialogs, *fileList_, isBusy());
}

void Form1::ListView1_DblClick() {
  RemoveSelectedRow(*fileList_, fileListView_->selectedRow(), isBusy());
}

void Form1::ListView1_KeyDown(int key, Qt::KeyboardModifiers) {
  // Only Delete acts; every other key is ignored whatever the modifiers, and it removes the same
  // row a double click would.
  if (key == Qt::Key_Delete) RemoveSelectedRow(*fileList_, fileListView_->selectedRow(), isBusy());
}

void Form1::ListView1_MouseDown() { dragReorder_->mouseDown(); }

void Form1::ListView1_ItemClick() {
  // The drag picture goes up before the reorder state sees the click; ListView1_MouseUp puts the
  // arrow back.
  fileListView_->showDragPointer(dragPointer_);
  dragReorder_->itemClick();
}

void Form1::ListView1_MouseMove(QPoint position) {
  // A move resets the window pointer to Default, except during a run, so Busy stays shown until
  // the run ends.
  if (!isBusy()) setWindowPointer(WindowPointer::Default);
  dragReorder_->mouseMove(position);
}

void Form1::ListView1_MouseUp() {
  dragReorder_->mouseUp();
  fileListView_->showArrowPointer();
}

}  // namespace quillorn
