#pragma once

#include <QString>

namespace quillorn {

class Clock;
class Console;

// --runs: the recent runs, newest first, one line each on standard output
// (RunListLine). Returns the exit status.
int ListRecentRuns(const QString& journal_folder, Console& console);

// --undo [RUN]: undoes the run (the newest when run_id is empty), printing
// each output left alone and a line of counts on standard error. Returns 0
// when every output is as it was before the run, 1 when one was left alone
// or there is no such run.
int UndoRunMode(const QString& journal_folder, const QString& run_id, Console& console, Clock& clock);

}  // namespace quillorn
