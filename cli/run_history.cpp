/*
 * Prints the journal's recent runs, or undoes one run and reports on standard error each output
 * left alone and the counts. Either way it returns one of the batch exit statuses.
 */
#include "cli/run_history.h"

#include "cli/batch_mode.h"
#include "journal/recent_runs.h"
#include "journal/undo.h"
#include "platform/console.h"

namespace quillorn {
namespace {

const QString kProgram = QStringLiteral("quillorn: ");

// A line break in a name would split its line in two.
QString OnOneLine(QString text) {
  // Each CR and each LF becomes one space, so "a\r\nb" prints as "a  b" on a single line.
  text.replace(u'\r', u' ');
  text.replace(u'\n', u' ');
  return text;
}

}  // namespace

int ListRecentRuns(const QString& journal_folder, Console& console) {
  for (const RunJournal& run : RecentRuns(journal_folder))
    console.writeOut(OnOneLine(RunListLine(run)) + u'\n');
  return kExitAllWritten;
}

int UndoRunMode(const QString& journal_folder, const QString& run_id, Console& console, Clock& clock) {
  const std::optional<UndoReport> report = UndoRecordedRun(journal_folder, run_id, clock);
  // No report means there is nothing to undo. The message tells whether no run exists at all or
  // the given id matched none, by whether an id was given.
  if (!report) {
    console.writeError(kProgram + (run_id.isEmpty() ? QStringLiteral("no run to undo")
                                                    : QStringLiteral("no run named ") + OnOneLine(run_id)) +
                       u'\n');
    return kExitSomeFailed;
  }
  // Undoing a run a second time is not a failure: it exits with kExitAllWritten.
  if (report->alreadyUndone) {
    console.writeError(kProgram + QStringLiteral("run %1 was undone before; nothing to do\n").arg(report->runId));
    return kExitAllWritten;
  }
  for (const UndoEntry& entry : report->entries) {
    if (entry.result == UndoResult::LeftAlone)
      console.writeError(OnOneLine(kProgram + entry.output + QStringLiteral(": left alone: ") + entry.reason) +
                         u'\n');
  }
  console.writeError(QStringLiteral("undid run %1: %2\n").arg(report->runId, UndoCountsLine(*report)));
  // The left-alone lines come first and the counts line last; complete() alone picks between the
  // two statuses.
  return report->complete() ? kExitAllWritten : kExitSomeFailed;
}

}  // namespace quillorn
