#pragma once

#include <QString>
#include <optional>

#include "journal/journal_lines.h"
#include "journal/run_account.h"
#include "platform/journal_files.h"

namespace quillorn {

class Clock;

// Writes one run's journal as the run goes: the header once the first row
// that was not skipped is recorded (a run that writes and fails nothing
// leaves no journal), a line per
// record, the counts at the end. Each line reaches the file as it is
// recorded, so a run killed midway leaves a journal an undo can use. The
// newest journals are kept, the oldest removed when a new one begins.
class JournalWriter : public RowRecordSink {
 public:
  static constexpr int kJournalsKept = 50;

  JournalWriter(QString folder, RunHeader header, Clock& clock);

  // The run's operation, as the first row that has one names it.
  void setOperation(const QString& command_name, const QString& label);

  void recorded(const RowRecord& record) override;
  // The run's end: its counts, and whether it was cut short.
  void finish(const RunCounts& counts, bool interrupted);

  // The run's id, once its journal exists; empty before.
  QString runId() const { return started_ ? header_.id : QString(); }
  // Why the journal could not be written; empty while all is well.
  const QString& problem() const { return problem_; }

 private:
  bool start();
  void append(const QByteArray& line);

  QString folder_;
  RunHeader header_;
  Clock& clock_;
  std::optional<JournalFile> file_;
  bool started_ = false;
  QByteArray skippedBeforeStart_;
  QString problem_;
};

}  // namespace quillorn
