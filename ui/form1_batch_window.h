/*
 * Declares how a batch run sees the main window: each override reads or changes one of Form1's
 * controls through a reference to the form.
 */
#pragma once

#include "batch/batch_window.h"

namespace quillorn {

class Form1;

// The main window's controls as a batch run sees them.
class Form1BatchWindow : public BatchWindow {
 public:
  explicit Form1BatchWindow(Form1& form) : form_(form) {}

  int fileCount() override;
  QString fileAt(int index) override;
  QString outputFolderText() override;
  QString operationText() override;
  bool sameChangeForAllFiles() override;
  bool askForEachFile() override;
  void showBusyPointer() override;
  void showDefaultPointer() override;
  void setProgressValue(double percent) override;
  void setProgressText(const QString& text) override;

 private:
  // Not owned; the form must outlive this object, as it does in PushButton2_Click, where the
  // adapter lives on the stack for the run.
  Form1& form_;
};

}  // namespace quillorn
