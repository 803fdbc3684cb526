/*
 * Lists the runs recorded in a journal folder and formats one tab-separated line per run for a
 * list of runs. OutlineOf is the one reader that both RecentRuns and NewestRun use, and it returns
 * nothing for a journal that cannot be read or parsed. Both walk JournalIds in the order it gives
 * and skip those journals.
 */
#include "journal/recent_runs.h"

#include "platform/journal_files.h"

namespace quillorn {
namespace {

std::optional<RunJournal> OutlineOf(const QString& folder, const QString& id) {
  const std::optional<QByteArray> text = ReadJournalText(folder, id);
  if (!text) return std::nullopt;
  std::optional<RunJournal> run = ParseJournalOutline(*text);
  if (run) run->header.id = id;  // the file's name is what --undo takes
  return run;
}

}  // namespace

std::vector<RunJournal> RecentRuns(const QString& folder) {
  std::vector<RunJournal> runs;
  for (const QString& id : JournalIds(folder)) {
    if (std::optional<RunJournal> run = OutlineOf(folder, id)) runs.push_back(std::move(*run));
  }
  return runs;
}

std::optional<RunJournal> NewestRun(const QString& folder) {
  for (const QString& id : JournalIds(folder)) {
    // The first readable journal in JournalIds' order is returned, so an unreadable first journal
    // is passed over for the next one.
    if (std::optional<RunJournal> run = OutlineOf(folder, id)) return run;
  }
  return std::nullopt;
}

QString UndoStateOf(const RunJournal& run) {
  // A run never undone gives the empty string, which RunListLine takes as no undo column at all.
  if (run.undoCount == 0) return QString();
  return run.undoComplete ? QStringLiteral("undone") : QStringLiteral("partly undone");
}

QString RunListLine(const RunJournal& run) {
  QString line = run.header.id + u'\t' +
                 run.header.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                 u'\t' + run.header.operation + u'\t' + run.header.outputFolder + u'\t' +
                 CountsLine(run.counts.value_or(RunCounts()));
  if (run.interrupted) line += QStringLiteral(" (interrupted)");
  const QString undone = UndoStateOf(run);
  if (!undone.isEmpty()) line += u'\t' + undone;
  return line;
}

}  // namespace quillorn
