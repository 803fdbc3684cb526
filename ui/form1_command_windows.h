#pragma once

// The main window's controls as each command of the core sees them.

#include "shell/add_folder_command.h"
#include "shell/choose_output_folder_command.h"
#include "shell/start_up_window.h"

namespace quillorn {

class Form1;

// The window's pointer.
class Form1PointerWindow : public BusyPointerWindow {
 public:
  explicit Form1PointerWindow(Form1& form) : form_(form) {}
  void showBusyPointer() override;
  void showDefaultPointer() override;

 private:
  Form1& form_;
};

// The output folder field, set as a user would (its change handler runs).
class Form1OutputFolderWindow : public OutputFolderWindow {
 public:
  explicit Form1OutputFolderWindow(Form1& form) : form_(form) {}
  void setOutputFolderText(const QString& text) override;

 private:
  Form1& form_;
};

// The window as start-up sets it up, and the controls of the stored choices.
class Form1StartUpWindow : public StartUpWindow {
 public:
  explicit Form1StartUpWindow(Form1& form) : form_(form) {}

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
  Form1& form_;
};

}  // namespace quillorn
