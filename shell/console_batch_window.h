#pragma once

#include "batch/batch_window.h"

namespace quillorn {

class BatchTally;
class FileListModel;

// The main window as a batch run without a window sees it: the collected
// list, the output folder and the operation of the command line, the same
// texts for all files; the row the run says it works on is the row at hand
// for the tally. Pointer and progress bar have nothing to show.
class ConsoleBatchWindow : public BatchWindow {
 public:
  ConsoleBatchWindow(const FileListModel& list, QString output_folder, QString operation_label,
                     BatchTally& tally);

  int fileCount() override;
  QString fileAt(int index) override;
  QString outputFolderText() override { return outputFolder_; }
  QString operationText() override { return operationLabel_; }
  bool sameChangeForAllFiles() override { return true; }
  bool askForEachFile() override { return false; }

  void showBusyPointer() override {}
  void showDefaultPointer() override {}
  void setProgressValue(double /*percent*/) override {}
  void setProgressText(const QString& /*text*/) override {}
  void showProgressIfDue() override {}
  void showProgressNow() override {}
  void rowAtHand(int index, const QString& source) override;

 private:
  const FileListModel& list_;
  QString outputFolder_;
  QString operationLabel_;
  BatchTally& tally_;
};

}  // namespace quillorn
