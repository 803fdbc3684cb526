#pragma once

#include "batch/batch_window.h"
#include "batch/progress_coalescer.h"

namespace quillorn {

class MainWindow;

// The main window's controls as a batch run sees them. The pointer and the
// progress bar are shown at display speed: painting them and telling
// assistive technology for every file would cost more than the file itself.
class MainWindowRunView : public BatchWindow, private ProgressScreen {
 public:
  explicit MainWindowRunView(MainWindow& form);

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
  void showProgressIfDue() override;
  void showProgressNow() override;

 private:
  // ProgressScreen: the widgets themselves.
  void showPointer(bool busy) override;
  void showValue(double percent) override;
  void showText(const QString& text) override;

  MainWindow& form_;
  ProgressCoalescer progress_;
};

}  // namespace quillorn
