#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "journal/journal_lines.h"

namespace quillorn {

class Clock;

// What one undo did.
struct UndoReport {
  QString runId;
  std::vector<UndoEntry> entries;  // the outputs dealt with now, in list order
  // Nothing was left to do: the run was undone before.
  bool alreadyUndone = false;
  // Every output is as it was before the run.
  bool complete() const;
  int count(UndoResult result) const;
};

// Undoes a run as its journal tells it: each output the run made is
// removed and each output it replaced gets its old version back from the
// trash, but only where the file there is still exactly what the run wrote
// (same file, size, time and content); any other is left alone and
// reported. An output counts once, whatever number of rows wrote it: the
// first write tells what was there before the run, the last what the run
// left. Outputs an earlier undo restored or removed are passed over, so a
// second undo does nothing.
UndoReport UndoRun(const RunJournal& journal);

// The undo of the run with id (the newest run when id is empty) in the
// journal folder, recorded in that run's journal. Nothing when there is
// no such run.
std::optional<UndoReport> UndoRecordedRun(const QString& folder, const QString& id, Clock& clock);

// One line of counts: "2 restored · 3 removed · 1 left alone".
QString UndoCountsLine(const UndoReport& report);

}  // namespace quillorn
