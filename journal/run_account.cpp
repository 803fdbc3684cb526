/*
 * Keeps the record of every row of a run and the counts by fate. It keeps the counts in step
 * whenever a later write to the same output turns an earlier row into Overwritten. add rewrites
 * fates where needed, then counts, stores and passes the row to the sink, in that order. The
 * output-to-row index is built only when a row first reports the run's own old version, and add
 * keeps it current from then on.
 */
#include "journal/run_account.h"

namespace quillorn {

void RunAccount::count(const RowRecord& record, int by) {
  switch (record.fate) {
    case RowFate::Written:
      counts_.written += by;
      break;
    case RowFate::Replaced:
      counts_.written += by;
      counts_.replaced += by;
      break;
    case RowFate::Unchanged:
      counts_.unchanged += by;
      break;
    case RowFate::Overwritten:
      counts_.overwritten += by;
      break;
    case RowFate::Failed:
      counts_.failed += by;
      break;
    case RowFate::Skipped:
      counts_.skipped += by;
      break;
  }
  // Source-missing and trash counts come only from rows that reached an output, so Overwritten
  // rows keep contributing them.
  if (record.fate != RowFate::Failed && record.fate != RowFate::Skipped) {
    if (record.sourceMissing) counts_.sourceMissing += by;
    if (record.write.oldVersion == WriteOutcome::OldVersion::InTrash) counts_.inTrash += by;
  }
}

void RunAccount::markOverwritten(RowRecord& earlier, int by_row) {
  // Uncounting under the old fate and recounting under the new keeps counts_ exact: a Replaced row
  // moves out of written and replaced into overwritten.
  count(earlier, -1);
  earlier.fate = RowFate::Overwritten;
  earlier.overwrittenBy = by_row;
  count(earlier, +1);
  if (sink_) sink_->recorded(earlier);
}

namespace {

bool Wrote(const RowRecord& record) {
  return record.fate == RowFate::Written || record.fate == RowFate::Replaced;
}

}  // namespace

std::optional<size_t> RunAccount::lastWriteTo(const QString& output) {
  if (!lastWriteTo_) {
    lastWriteTo_.emplace();
    for (size_t i = 0; i < rows_.size(); ++i)
      if (Wrote(rows_[i])) lastWriteTo_->insert(rows_[i].output, i);
  }
  const auto found = lastWriteTo_->constFind(output);
  if (found == lastWriteTo_->cend()) return std::nullopt;
  return *found;
}

void RunAccount::add(RowRecord record) {
  if (Wrote(record)) {
    if (record.write.oldVersion == WriteOutcome::OldVersion::RunsOwn) {
      if (const std::optional<size_t> earlier = lastWriteTo(record.output)) {
        // To the user the output is what the first write of the run made
        // it: new, or a replacement of what was there before the run.
        RowRecord& first = rows_[*earlier];
        // Example: rows 2 and 5 write a new out.txt. Row 5 becomes Written and row 2 Overwritten
        // by 5, so written stays 1. A third write at row 7 then finds row 5 through the index.
        record.fate = first.fate;
        markOverwritten(first, record.row);
      }
    }
    // A freshly built index scans only rows_, which does not hold this record yet, so this insert
    // adds it. Each later write replaces the entry, which therefore points at the last write.
    if (lastWriteTo_) lastWriteTo_->insert(record.output, rows_.size());
  }
  count(record, +1);
  rows_.push_back(std::move(record));
  if (sink_) sink_->recorded(rows_.back());
}

QString RunAccount::detailsText() const {
  QString text;
  for (const RowRecord* row : details()) text += DetailLine(*row) + u'\n';
  return text;
}

std::vector<const RowRecord*> RunAccount::details() const {
  std::vector<const RowRecord*> listed;
  for (const RowRecord& row : rows_) {
    if (row.fate == RowFate::Failed || row.fate == RowFate::Overwritten ||
        row.fate == RowFate::Replaced || row.sourceMissing)
      listed.push_back(&row);
  }
  return listed;
}

}  // namespace quillorn
