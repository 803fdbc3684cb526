// The list: its own editing (removing rows, clearing, reordering by
// dragging) and every way of filling it (a folder scan, the file dialog,
// dropped files and the sample files).

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>

#include "file_list/add_files_command.h"
#include "file_list/drop_command.h"
#include "file_list/dropped_paths.h"
#include "file_list/file_list_model.h"
#include "file_list/list_editing.h"
#include "platform/platform.h"
#include "shell/add_folder_command.h"
#include "shell/load_samples_command.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/main_window_views.h"

namespace quillorn {

void MainWindow::onClearListClicked() {
  ClearListCommand(platform_.dialogs, *fileList_, isBusy());
}

void MainWindow::onListDoubleClicked() {
  RemoveSelectedRow(*fileList_, fileListView_->selectedRow(), isBusy());
}

void MainWindow::onListKeyPressed(int key, Qt::KeyboardModifiers) {
  if (key == Qt::Key_Delete) RemoveSelectedRow(*fileList_, fileListView_->selectedRow(), isBusy());
}

void MainWindow::onListMousePressed() { dragReorder_->mouseDown(); }

void MainWindow::onListItemClicked() {
  fileListView_->showDragPointer(dragPointer_);
  dragReorder_->itemClick();
}

void MainWindow::onListMouseMoved(QPoint position) {
  if (!isBusy()) setWindowPointer(WindowPointer::Default);
  dragReorder_->mouseMove(position);
}

void MainWindow::onListMouseReleased() {
  dragReorder_->mouseUp();
  fileListView_->showArrowPointer();
}

// "Add All File(s) In Folder".
void MainWindow::onAddFolderClicked() {
  MainWindowPointerView pointer(*this);
  AddFolderCommand(platform_, *fileList_, pointer).run();
}

// "Load Sample/Example Files".
void MainWindow::onLoadSamplesClicked() { LoadSamplesCommand(platform_, *fileList_).run(); }

// "Add Text File(s)".
void MainWindow::onAddFilesClicked() { AddFilesCommand(platform_, *fileList_).run(); }

void MainWindow::onListDragMoved(QDragMoveEvent* event) {
  if (!OffersLocalFiles(event->mimeData())) event->ignore();
}

void MainWindow::onListDropped(QDropEvent* event) {
  DropCommand(platform_, *fileList_).run(DroppedPaths(event->mimeData()));
}

}  // namespace quillorn
