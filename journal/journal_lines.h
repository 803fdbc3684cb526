#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "journal/row_record.h"

namespace quillorn {

// What a run's journal says of the run as a whole.
struct RunHeader {
  QString id;
  QDateTime started;  // UTC
  QString operation;  // the command-line name, "line-start" and the like
  QString label;      // the selector's entry
  QString outputFolder;
  QString frontEnd;   // "window" or "command line"
};

// What an undo did to one output.
enum class UndoResult {
  Restored,  // the old version is back from the trash
  Removed,   // the output the run made is gone
  LeftAlone, // the file there is not what the run wrote (or cannot be put back)
};

struct UndoEntry {
  QString output;
  UndoResult result = UndoResult::LeftAlone;
  QString reason;  // LeftAlone: why
};

// A run's journal as read back. Each line is one JSON object with a "type":
// "run" (the header, first), "file" (a row; a later line for the same row
// stands), "summary" (the counts, last of the run; missing when the run
// was killed), "undo" (one output undone) and "undone" (an undo's end).
struct RunJournal {
  RunHeader header;
  std::vector<RowRecord> rows;  // the standing record of each row, in row order
  std::optional<RunCounts> counts;
  bool interrupted = false;
  std::vector<UndoEntry> undone;  // every output an undo dealt with
  int undoCount = 0;              // how many undos ended
  bool undoComplete = false;      // the last undo restored everything
};

// The lines, each ending with "\n".
QByteArray HeaderLine(const RunHeader& header);
QByteArray RecordLine(const RowRecord& record);
QByteArray SummaryLine(const QString& run_id, const RunCounts& counts, const QDateTime& ended,
                       bool interrupted);
QByteArray UndoLine(const UndoEntry& entry, const QDateTime& when);
QByteArray UndoneLine(const QDateTime& when, bool complete);

// Reads a journal's lines. A line that is not whole (the last one of a run
// killed mid-write) or not understood is passed over. Nothing when there
// is no header.
std::optional<RunJournal> ParseJournal(const QByteArray& text);

// The same, reading only what a list of runs shows: the header, the counts
// and the undos' ends. File lines are read only where a run killed midway
// left no counts; they are counted then.
std::optional<RunJournal> ParseJournalOutline(const QByteArray& text);

// The counts of rows as they stand.
RunCounts CountsOf(const std::vector<RowRecord>& rows);

// The UTC time as the journal writes it, "2026-12-13T14:11:11.250Z".
QString JournalTime(const QDateTime& time);

}  // namespace quillorn
