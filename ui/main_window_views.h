#pragma once

// The main window's controls as each command of the core sees them.

#include "shell/add_folder_command.h"
#include "shell/choose_output_folder_command.h"
#include "shell/start_up_window.h"

namespace quillorn {

class MainWindow;

// The window's pointer.
class MainWindowPointerView : public BusyPointerWindow {
 public:
  explicit MainWindowPointerView(MainWindow& form) : form_(form) {}
  void showBusyPointer() override;
  void showDefaultPointer() override;

 private:
  MainWindow& form_;
};

// The output folder field, set as a user would (its change handler runs).
class MainWindowOutputFolderView : public OutputFolderWindow {
 public:
  explicit MainWindowOutputFolderView(MainWindow& form) : form_(form) {}
  void setOutputFolderText(const QString& text) override;

 private:
  MainWindow& form_;
};

// The window as start-up sets it up, and the controls of the stored choices.
class MainWindowStartUpView : public StartUpWindow {
 public:
  explicit MainWindowStartUpView(MainWindow& form) : form_(form) {}

  void setCaption() override;
  void setIcon() override;
  void applySkinIfPresent() override;
  bool handCursorFileExists() override;
  void loadHandCursor() override;
  void addFileListColumn() override;
  void setFileListColumnWidth() override;
  void addOperation(const QString& label) override;
  void storeEachOperationChange() override;

  int operationCount() override;
  int selectedOperation() override;
  void selectOperationQuietly(int index) override;
  bool sameChangeForAllFiles() override;
  bool askForEachFile() override;
  void setSameChangeForAllFilesQuietly(bool selected) override;
  void setAskForEachFileQuietly(bool selected) override;
  QString outputFolderText() override;
  void setOutputFolderTextQuietly(const QString& text) override;

 private:
  MainWindow& form_;
};

}  // namespace quillorn
