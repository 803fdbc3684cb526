#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "batch/look_ahead.h"
#include "batch/pending_sources.h"
#include "batch/row_failures.h"
#include "batch/run_front_end.h"
#include "journal/run_account.h"
#include "platform/error_report.h"
#include "platform/file_system.h"
#include "text_ops/operation_types.h"

namespace quillorn {

class Clock;
class EventPump;
class JournalWriter;
class Failure;
class FailureSink;
class FileSystem;
class OperationInput;
class RunFrontEnd;

// The run behind "Start Adding Text To All Files", and behind the command
// line's batch mode: one operation applied to every listed file, each result
// written to the output folder under its name with ".txt" as extension. Each
// step carries the number a failure report shows; a failed step is reported
// and the run goes on with the next one.
class BatchRun : private RowRecordSink {
 public:
  BatchRun(RunFrontEnd& front, OperationInput& input, FailureSink& failures, FileSystem& files,
           EventPump& pump);
  ~BatchRun();

  // Once every answer is known, later rows are applied ahead on worker
  // threads within these limits; a row count of 0 keeps the run on the
  // window's thread alone.
  void setLookAheadLimits(LookAheadLimits limits) { lookAheadLimits_ = limits; }

  // Each run that writes or fails a row leaves a journal in folder
  // (platform/journal_files.h), from which it can be undone; frontEnd
  // names who started it. Without this no journal is written.
  void setJournal(QString folder, Clock& clock, QString front_end_name);

  // Runs to the end, or returns at once when the window is closed meanwhile.
  void run();

 private:
  bool processFile(int index);  // false when the window was closed
  RowOutcome applyTo(int index, const QString& source, const OutputPlace& place,
                     const QString& output);
  void makeFoldersOf(const OutputPlace& place);
  void showFinalMessage();
  void beginAccount();
  void record(int index, const QString& source, const QString& output, RowOutcome outcome);
  void endAccount(bool interrupted);
  RunReport report(bool interrupted) const;
  void recorded(const RowRecord& record) override;
  void resetWindow();

  QString outputNameOf(const OutputPlace& place, const QString& source);
  void showMessage(int line, const QString& text);
  void collectPendingSources(int count);
  void apply(const Operation& operation, const QString& source, const QString& output);
  void applyOnce(const Operation& operation, const QString& source, const QString& output);
  bool oldVersionsMayGo(const Failure& failure);
  void startLookAheadAfter(int index);

  // Keeps a row's output from replacing a later row's source, asked by the
  // file system where it checks the files it replaces itself.
  struct LaterSourcesCheck : ExistingOutputCheck {
    LaterSourcesCheck(const PendingSources& pending, const int& row) : pending(pending), row(row) {}
    void check(const PathStatus& existing) const override { pending.refuseIfListedAfter(row, existing); }
    const PendingSources& pending;
    const int& row;
  };

  RunFrontEnd& front_;
  OperationInput& input_;
  FileSystem& files_;
  EventPump& pump_;
  RowFailures rowFailures_;
  ReportingProcedure procedure_;
  PendingSources pending_;
  LaterSourcesCheck laterSourcesCheck_{pending_, currentRow_};
  LookAheadLimits lookAheadLimits_;
  std::unique_ptr<LookAhead> lookAhead_;
  int count_ = 0;
  int currentRow_ = 0;
  bool outputWritten_ = false;
  // The account of the run under way, its journal, and what the row at
  // hand's write did.
  RunAccount account_;
  std::unique_ptr<JournalWriter> journal_;
  QString journalFolder_;
  Clock* clock_ = nullptr;
  QString frontEndName_;
  QString accountFolder_;  // the output folder when the rows began
  AppliedFile applied_;
  bool rowUnfinished_ = false;  // the wait for its write ended first
  // The front end's answer, once asked, whether outputs whose old version
  // no trash can keep may be replaced all the same.
  std::optional<bool> oldVersionsMayGo_;
};

}  // namespace quillorn
