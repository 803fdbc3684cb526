#pragma once

#include <QString>

namespace quillorn {

// What a batch run reads from and shows on the main window, its operation
// controls among it (see WindowBatchRun). The run reads
// every value afresh when it needs it, since other handlers may change the
// window while the run lets events through.
class BatchWindow {
 public:
  virtual ~BatchWindow() = default;

  virtual int fileCount() = 0;
  // The path in row index (from 1); throws Failure when there is no such row.
  virtual QString fileAt(int index) = 0;
  virtual QString outputFolderText() = 0;
  virtual QString operationText() = 0;
  virtual bool sameChangeForAllFiles() = 0;  // "Apply same change to all files"
  virtual bool askForEachFile() = 0;         // "Ask and apply different change for each file"

  virtual void showBusyPointer() = 0;
  virtual void showDefaultPointer() = 0;
  virtual void setProgressValue(double percent) = 0;
  virtual void setProgressText(const QString& text) = 0;

  // The row the run now works on, read from the list. The run also reads
  // later rows ahead (fileAt), so this, not fileAt, says which row is at
  // hand.
  virtual void rowAtHand(int /*index*/, const QString& /*source*/) {}

  // The pointer and the progress bar may reach the screen later than they
  // are set: at display speed, not per file. The run calls
  // showProgressIfDue() once a file's pointer and progress are all set; they
  // are then shown if they never were or a frame has passed since they last
  // were. It calls showProgressNow() before every dialog, so that a prompt,
  // a message or a failure report finds the window showing the file it
  // concerns, and at its end.
  virtual void showProgressIfDue() = 0;
  virtual void showProgressNow() = 0;
};

}  // namespace quillorn
