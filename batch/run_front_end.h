#pragma once

#include <QString>

#include "journal/row_record.h"

namespace quillorn {

class RunAccount;

// A run's account as its front end gets it at the end.
struct RunReport {
  const RunAccount& account;
  QString outputFolder;
  // The run's journal, from which it can be undone; empty when the run
  // left none (it wrote and failed nothing, or the journal could not be
  // made: journalProblem says why).
  QString runId;
  QString journalProblem;
  // The run was cut short: the window closed, or a signal came.
  bool interrupted = false;
};

// What became of one row of a run.
enum class RowOutcome {
  Written,  // the operation was applied and its output written
  Failed,   // a failure kept the row from being written
  Skipped,  // nothing was applied: no operation, a blank or cancelled text
};

// Where one row's output goes: into folder, or into the folders below it
// that `below` names (made where missing, no link followed), under the
// source's own name when keepsName, else with ".txt" as its extension.
struct OutputPlace {
  QString folder;
  QString below;
  bool keepsName = false;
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
  // Where the output of row index, whose path is source, goes: straight into
  // the output folder unless the front end places it otherwise.
  virtual OutputPlace outputPlaceOf(int /*index*/, const QString& /*source*/) {
    return {outputFolder(), QString(), false};
  }
  // False where every output goes beside its own source: the run then has
  // no output folder of its own to check.
  virtual bool writesToOutputFolder() { return true; }

  // The row the run now works on. The run also reads later rows ahead
  // (fileAt), so this, not fileAt, says which row is at hand.
  virtual void rowAtHand(int /*index*/, const QString& /*source*/) {}
  virtual void rowFinished(int /*index*/, RowOutcome /*outcome*/) {}
  // Each row's record as the run's account has it, once the row is done;
  // again when a later row of the run overwrites its output.
  virtual void rowRecorded(const RowRecord& /*record*/) {}

  // The pointer and the progress bar; see BatchWindow.
  virtual void showBusyPointer() {}
  virtual void showDefaultPointer() {}
  virtual void setProgressValue(double /*percent*/) {}
  virtual void setProgressText(const QString& /*text*/) {}
  virtual void showProgressIfDue() {}
  virtual void showProgressNow() {}

  // A message that ends the run: "Done.", "No files added." and the like.
  virtual void showMessage(const QString& /*text*/) {}
  // The message that ends a run that went through its rows ("Done.",
  // "Entry is blank"), with the run's account.
  virtual void showRunReport(const QString& text, const RunReport& /*report*/) { showMessage(text); }
  // The run's rows are over, however the run ended; after any final
  // message.
  virtual void runEnded(const RunReport& /*report*/) {}

  // Asked at most once per run, when an output's old version cannot be
  // kept in a trash (reason says why): true lets this and every later
  // output of the run be replaced without keeping the old version; false
  // leaves such outputs as they are, each row failing with its report.
  virtual bool replaceWithoutKeepingOldVersions(const QString& /*reason*/) { return false; }
};

}  // namespace quillorn
