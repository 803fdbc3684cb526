#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "batch/batch_window.h"

namespace quillorn::testing {

// A main window for the batch run without any widget: it answers from the
// fields a test sets (and may change while the run goes on) and records what
// the run shows.
class FakeBatchWindow : public BatchWindow {
 public:
  enum class Pointer { Busy, Default };

  // What the run reads.
  QStringList files;  // the list's rows; row 1 is files[0]
  QString outputFolder;
  QString operation;  // the selector's text
  bool sameChangeSelected = true;   // "Apply same change to all files"
  bool askForEachSelected = false;  // "Ask and apply different change for each file"

  // What the run showed, in order.
  std::vector<double> progressValues;
  QStringList progressTexts;
  std::vector<Pointer> pointers;
  int showProgressIfDueCalls = 0;
  int showProgressNowCalls = 0;

  // Selects one option of the pair, as a click on it would.
  void chooseSameChangeForAll() {
    sameChangeSelected = true;
    askForEachSelected = false;
  }
  void chooseAskForEachFile() {
    sameChangeSelected = false;
    askForEachSelected = true;
  }

  int fileCount() override { return int(files.size()); }
  // Throws Failure SubscriptOutOfRange for a row that does not exist, as the
  // real list does.
  QString fileAt(int index) override;
  QString outputFolderText() override { return outputFolder; }
  QString operationText() override { return operation; }
  bool sameChangeForAllFiles() override { return sameChangeSelected; }
  bool askForEachFile() override { return askForEachSelected; }

  // Whether every change of pointer or progress has been followed by
  // showProgressNow(), i.e. a coalescing window would now show them all.
  bool progressAllShown() const { return progressAllShown_; }

  void showBusyPointer() override { notePointer(Pointer::Busy); }
  void showDefaultPointer() override { notePointer(Pointer::Default); }
  void setProgressValue(double percent) override;
  void setProgressText(const QString& text) override;
  void showProgressIfDue() override { ++showProgressIfDueCalls; }
  void showProgressNow() override;

 private:
  void notePointer(Pointer pointer);

  bool progressAllShown_ = true;
};

}  // namespace quillorn::testing
