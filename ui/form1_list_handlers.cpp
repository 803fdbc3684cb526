// The list's own editing: removing rows, clearing, reordering by dragging.

#include <QKeyEvent>

#include "file_list/file_list_model.h"
#include "file_list/list_editing.h"
#include "platform/platform.h"
#include "platform/error_report.h"
#include "ui/file_list_view.h"
#include "ui/form1.h"

namespace quillorn {

void Form1::PushButton7_Click() {
  ReportingProcedure clear(platform_.dialogs, procedure::kClearList);
  clear.step(100, [&] { ClearFileList(*fileList_, isBusy()); });
}

void Form1::ListView1_DblClick() {
  RemoveSelectedRow(*fileList_, listView1_->selectedRow(), isBusy());
}

void Form1::ListView1_KeyDown(int key, Qt::KeyboardModifiers) {
  if (key == Qt::Key_Delete) RemoveSelectedRow(*fileList_, listView1_->selectedRow(), isBusy());
}

void Form1::ListView1_MouseDown() { dragReorder_->mouseDown(); }

void Form1::ListView1_ItemClick() {
  listView1_->showDragPointer(dragPointer_);
  dragReorder_->itemClick();
}

void Form1::ListView1_MouseMove(QPoint position) {
  if (!isBusy()) setWindowPointer(WindowPointer::Default);
  dragReorder_->mouseMove(position);
}

void Form1::ListView1_MouseUp() {
  dragReorder_->mouseUp();
  listView1_->showArrowPointer();
}

}  // namespace quillorn
