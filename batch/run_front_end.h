#pragma once

#include <QString>

namespace quillorn {

// What became of one row of a run.
enum class RowOutcome {
  Written,  // the operation was applied and its output written
  Failed,   // a failure kept the row from being written
  Skipped,  // nothing was applied: no operation, a blank or cancelled text
};

// What a batch run reads from and shows on whoever started it: the window,
// or the command line. The run reads every value afresh when it needs it,
// since a window's other handlers may change it while the run lets events
// through. What a front end has no place for, it leaves unshown.
class RunFrontEnd {
 public:
  virtual ~RunFrontEnd() = default;

  virtual int fileCount() = 0;
  // The path in row index (from 1); throws Failure when there is no such row.
  virtual QString fileAt(int index) = 0;
  virtual QString outputFolder() = 0;

  // The row the run now works on. The run also reads later rows ahead
  // (fileAt), so this, not fileAt, says which row is at hand.
  virtual void rowAtHand(int /*index*/, const QString& /*source*/) {}
  virtual void rowFinished(int /*index*/, RowOutcome /*outcome*/) {}

  // The pointer and the progress bar; see BatchWindow.
  virtual void showBusyPointer() {}
  virtual void showDefaultPointer() {}
  virtual void setProgressValue(double /*percent*/) {}
  virtual void setProgressText(const QString& /*text*/) {}
  virtual void showProgressIfDue() {}
  virtual void showProgressNow() {}

  // A message that ends the run: "Done.", "No files added." and the like.
  virtual void showMessage(const QString& /*text*/) {}

  // Asked at most once per run, when an output's old version cannot be
  // kept in a trash (reason says why): true lets this and every later
  // output of the run be replaced without keeping the old version; false
  // leaves such outputs as they are, each row failing with its report.
  virtual bool replaceWithoutKeepingOldVersions(const QString& /*reason*/) { return false; }
};

}  // namespace quillorn
