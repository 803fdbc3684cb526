// The list: its own editing (removing rows, clearing, reordering by
// dragging), its context menu (previewing a row's result) and every way of
// filling it (a folder scan, the file dialog, dropped files and the sample
// files).

#include <QDragMoveEvent>
#include <algorithm>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>

#include "batch/preview_command.h"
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
#include "ui/main_window_run.h"
#include "ui/main_window_views.h"

namespace quillorn {

void MainWindow::onClearListClicked() {
  ClearListCommand(platform_.dialogs, *fileList_, isBusy());
}

void MainWindow::onListDoubleClicked() {
  RemoveSelectedRow(*fileList_, fileListView_->selectedRow(), isBusy());
}

// Delete removes every selected row, whatever modifier is held; Alt+Up and
// Alt+Down move them, and they stay selected.
void MainWindow::onListKeyPressed(int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_Delete) {
    RemoveRows(*fileList_, fileListView_->selectedRows(), isBusy());
    return;
  }
  const bool up = key == Qt::Key_Up, down = key == Qt::Key_Down;
  if (!(up || down) || (modifiers & ~Qt::KeypadModifier) != Qt::AltModifier) return;
  const std::vector<int> rows = fileListView_->selectedRows();
  const int current = fileListView_->selectedRow();
  const std::vector<int> moved =
      MoveRows(*fileList_, rows, up ? MoveDirection::Up : MoveDirection::Down, isBusy());
  if (moved.empty()) return;
  const auto place = std::find(rows.begin(), rows.end(), current) - rows.begin();
  const int moved_current = moved[size_t(place) < moved.size() ? size_t(place) : 0];
  fileListView_->selectRows(moved, moved_current);
  fileListView_->ensureRowVisible(moved_current);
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

void MainWindow::createListMenu() {
  listMenu_ = new QMenu(this);
  listMenu_->setToolTipsVisible(true);
  previewAction_ = listMenu_->addAction(QStringLiteral("Preview Result…"));
}

// The menu pops up and returns at once; its action, once chosen, acts on the
// row the menu was opened on.
void MainWindow::onListContextMenu(int row, QPoint global_position) {
  // A right click's release goes to the menu, not to the list: the button
  // is up as far as reordering is concerned, or the next move of the
  // pointer would drag a row with no button held.
  onListMouseReleased();
  if (row <= 0) return;
  menuRow_ = row;
  MainWindowRunView view(*this);
  const bool operation = CanPreview(view);
  previewAction_->setEnabled(operation && !isBusy());
  previewAction_->setToolTip(operation ? QString()
                                       : QStringLiteral("Choose an operation to preview first."));
  listMenu_->popup(global_position);
}

// "Preview Result…".
void MainWindow::onPreviewChosen() {
  if (isBusy()) return;
  MainWindowRunView view(*this);
  PreviewCommand(view, platform_.files, platform_.dialogs).run(menuRow_);
}

void MainWindow::onListDragMoved(QDragMoveEvent* event) {
  if (!OffersLocalFiles(event->mimeData())) event->ignore();
}

void MainWindow::onListDropped(QDropEvent* event) {
  DropCommand(platform_, *fileList_).run(DroppedPaths(event->mimeData()));
}

}  // namespace quillorn
