#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "journal/row_record.h"

namespace quillorn {

// Whoever follows a run row by row: its journal, the command line's --json.
// A row may be recorded twice: once when it is done, and again when a later
// row of the run overwrites its output (its fate then Overwritten); the
// later record stands.
class RowRecordSink {
 public:
  virtual ~RowRecordSink() = default;
  virtual void recorded(const RowRecord& record) = 0;
};

// The account of one run: every row's record in list order, the counts,
// and the rows the final details list. Rows that write an output another
// row of the run wrote before are told apart here, so an output written
// twice counts once, as what it is to the user: a new output when the
// first write made it, a replaced one when the first write replaced a file
// that was there before the run.
class RunAccount {
 public:
  void setSink(RowRecordSink* sink) { sink_ = sink; }

  // Takes the record of the row just done, with its fate as the row saw it.
  void add(RowRecord record);

  const RunCounts& counts() const { return counts_; }
  const std::vector<RowRecord>& rows() const { return rows_; }
  // The rows a person may want to look at after the run: failed, source
  // missing, overwritten within the run, and replaced, in list order.
  std::vector<const RowRecord*> details() const;
  // The same as text, one line per row (DetailLine).
  QString detailsText() const;

 private:
  void count(const RowRecord& record, int by);
  void markOverwritten(RowRecord& earlier, int by_row);
  std::optional<size_t> lastWriteTo(const QString& output);

  RowRecordSink* sink_ = nullptr;
  std::vector<RowRecord> rows_;
  // Output path -> index in rows_ of its last write. Made only once a row
  // replaces the run's own output: most runs write each output once and
  // never need it.
  std::optional<QHash<QString, size_t>> lastWriteTo_;
  RunCounts counts_;
};

}  // namespace quillorn
