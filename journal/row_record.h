#pragma once

#include <QString>
#include <optional>

#include "platform/write_outcome.h"

namespace quillorn {

// What became of one row of a run, as the run's account and its journal
// tell it.
enum class RowFate {
  Written,      // a new output was made
  Replaced,     // an existing output was replaced
  Unchanged,    // the output already held the result and was left alone
  Overwritten,  // written, then replaced by a later row of the same run
  Failed,       // a failure kept the output from being written
  Skipped,      // nothing was applied: no operation, a blank or cancelled text
};

// The name of a fate in the journal and in --json: "written", "replaced",
// "unchanged", "overwritten", "failed", "skipped".
const char* FateName(RowFate fate);
std::optional<RowFate> FateNamed(const QString& name);

// One row of a run: its source and output, and what became of them.
struct RowRecord {
  int row = 0;  // from 1, in the list's order
  QString source;
  QString output;
  RowFate fate = RowFate::Skipped;
  // No file was at the source's path: the output was made from the empty
  // text.
  bool sourceMissing = false;
  // Written, Replaced, Overwritten: what the write did. A replaced output's
  // old version is in the trash (write.trashFile, write.trashInfo), was
  // the run's own or was let go.
  WriteOutcome write;
  // Overwritten: the later row that replaced this row's output.
  int overwrittenBy = 0;
  // Failed: the path that failed and why.
  QString failedPath;
  QString reason;
};

// The counts of a run's rows by fate. `written` counts every output the run
// left written, new or replaced; `inTrash` the old versions kept in a trash.
struct RunCounts {
  int written = 0;
  int replaced = 0;
  int inTrash = 0;
  int unchanged = 0;
  int failed = 0;
  int skipped = 0;
  int overwritten = 0;
  int sourceMissing = 0;

  friend bool operator==(const RunCounts&, const RunCounts&) = default;
};

// The one line of counts that the window's final message and the command
// line's last line show: "3 written · 1 unchanged · 0 failed · 2 replaced, old
// versions in the trash", with the source-missing, overwritten and skipped
// counts added where there are any.
QString CountsLine(const RunCounts& counts);

// One line of a run's details for a row worth a look: failed, source
// missing, overwritten by a later file of the run, or replaced, with where
// its old version went.
QString DetailLine(const RowRecord& record);

}  // namespace quillorn
