// The stored choices (operation, option pair) and the output folder.

#include <QLineEdit>

#include "platform/platform.h"
#include "shell/choose_output_folder_command.h"
#include "shell/stored_choices.h"
#include "ui/main_window.h"
#include "ui/main_window_views.h"

namespace quillorn {

// "...": chooses the output folder.
void MainWindow::onChooseOutputFolderClicked() {
  MainWindowOutputFolderView field(*this);
  ChooseOutputFolderCommand(platform_, field).run();
}

void MainWindow::onOperationChosen() {
  MainWindowStartUpView window(*this);
  StoreSelectedOperation(platform_.settings, window);
}

void MainWindow::onSameChangeChosen() {
  MainWindowStartUpView window(*this);
  StoreOptionPair(platform_.settings, window);
}

void MainWindow::onAskForEachFileChosen() {
  MainWindowStartUpView window(*this);
  StoreOptionPair(platform_.settings, window);
}

void MainWindow::onOutputFolderEdited() {
  MainWindowStartUpView window(*this);
  StoreOutputFolder(platform_.settings, window);
}

// Typing then replaces the whole folder, however the focus arrived.
void MainWindow::onOutputFolderFocused() { outputFolderField_->selectAll(); }

}  // namespace quillorn
