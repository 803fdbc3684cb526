/*
 * Reverses a recorded run output by output and records what it did in that run's journal. UndoRun
 * groups the journal's writing rows by output, keeping the first and last write of each.
 * UndoOutput then chooses removal or restoration from the first write and checks the file against
 * what the last write left. UndoRecordedRun loads and parses the journal, calls UndoRun and
 * appends one line per entry plus a closing undone line.
 */
#include "journal/undo.h"

#include <QHash>
#include <QSet>

#include "platform/clock.h"
#include "platform/journal_files.h"
#include "platform/put_back.h"

namespace quillorn {
namespace {

bool Wrote(const RowRecord& row) {
  // Overwritten rows count here, unlike in RunAccount, because an overwritten row may be the first
  // write of its output.
  return row.fate == RowFate::Written || row.fate == RowFate::Replaced ||
         row.fate == RowFate::Overwritten;
}

// The first and the last write of one output in the run.
struct OutputWrites {
  const RowRecord* first = nullptr;
  const RowRecord* last = nullptr;
};

UndoEntry UndoOutput(const QString& output, const OutputWrites& writes) {
  const WrittenFile& left = writes.last->write.written;
  const WriteOutcome& before = writes.first->write;
  if (before.kind == WriteOutcome::Kind::Created) {
    const PutBackRefusal refused = RemoveRunOutput(output, left);
    // An empty refusal means the removal went through; any text is kept as the reason the output
    // was left alone.
    return {output, refused.isEmpty() ? UndoResult::Removed : UndoResult::LeftAlone, refused};
  }
  if (before.oldVersion == WriteOutcome::OldVersion::InTrash) {
    const PutBackRefusal refused = PutBackOldVersion(before.trashFile, before.trashInfo, output, left);
    return {output, refused.isEmpty() ? UndoResult::Restored : UndoResult::LeftAlone, refused};
  }
  return {output, UndoResult::LeftAlone, QStringLiteral("its old version was not kept")};
}

}  // namespace

bool UndoReport::complete() const { return count(UndoResult::LeftAlone) == 0; }

int UndoReport::count(UndoResult result) const {
  int counted = 0;
  for (const UndoEntry& entry : entries) counted += entry.result == result ? 1 : 0;
  return counted;
}

UndoReport UndoRun(const RunJournal& journal) {
  UndoReport report;
  report.runId = journal.header.id;
  QSet<QString> done;
  for (const UndoEntry& entry : journal.undone)
    if (entry.result != UndoResult::LeftAlone) done.insert(entry.output);

  QList<QString> order;
  QHash<QString, OutputWrites> writes;
  for (const RowRecord& row : journal.rows) {
    if (!Wrote(row)) continue;
    OutputWrites& of_output = writes[row.output];
    // order keeps each output once, at its first write. For example, rows 1, 3 and 4 writing a, b,
    // a give order a, b, with a's first write at row 1 and its last at row 4.
    if (!of_output.first) {
      of_output.first = &row;
      order.append(row.output);
    }
    of_output.last = &row;
  }
  for (const QString& output : order) {
    if (done.contains(output)) continue;
    report.entries.push_back(UndoOutput(output, writes.value(output)));
  }
  // A run never undone has an undoCount of 0, so it is not alreadyUndone even when it wrote
  // nothing.
  report.alreadyUndone = report.entries.empty() && journal.undoCount > 0;
  return report;
}

std::optional<UndoReport> UndoRecordedRun(const QString& folder, const QString& id, Clock& clock) {
  // An empty id takes the first of JournalIds; value(0) yields an empty string when there are
  // none, and the function then returns nothing.
  const QString run_id = id.isEmpty() ? JournalIds(folder).value(0) : id;
  if (run_id.isEmpty()) return std::nullopt;
  const std::optional<QByteArray> text = ReadJournalText(folder, run_id);
  if (!text) return std::nullopt;
  const std::optional<RunJournal> journal = ParseJournal(*text);
  if (!journal) return std::nullopt;
  UndoReport report = UndoRun(*journal);
  // The id the journal was read under replaces the one parsed from its header.
  report.runId = run_id;
  if (report.alreadyUndone) return report;
  // What was undone goes into the run's own journal, so that the next undo
  // knows; an undo that cannot record it still did its work.
  if (std::optional<JournalFile> file = JournalFile::OpenExisting(folder, run_id)) {
    const QDateTime now = clock.now();
    QByteArray lines;
    for (const UndoEntry& entry : report.entries) lines += UndoLine(entry, now);
    lines += UndoneLine(now, report.complete());
    file->append(lines);
  }
  return report;
}

QString UndoCountsLine(const UndoReport& report) {
  return QStringLiteral("%1 restored · %2 removed · %3 left alone")
      .arg(report.count(UndoResult::Restored))
      .arg(report.count(UndoResult::Removed))
      .arg(report.count(UndoResult::LeftAlone));
}

}  // namespace quillorn
