#pragma once

#include <QString>

namespace quillorn {

class Clock;
class Dialogs;

// Undoing a run from the window: the run's own final message ("Undo Run"),
// or Ctrl+Z for the newest run, which asks first, naming the run. The
// outcome is shown in a message: the counts, and each output left alone
// with the reason.
class UndoCommand {
 public:
  UndoCommand(Dialogs& dialogs, Clock& clock, QString journal_folder)
      : dialogs_(dialogs), clock_(clock), folder_(std::move(journal_folder)) {}

  // Undoes the run with run_id at once: the user asked for it by name.
  void undoRun(const QString& run_id);
  // Asks whether to undo the newest run, naming it, and undoes it on Yes.
  void undoNewestRun();

 private:
  Dialogs& dialogs_;
  Clock& clock_;
  QString folder_;
};

}  // namespace quillorn
