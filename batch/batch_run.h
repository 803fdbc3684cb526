#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "batch/look_ahead.h"
#include "batch/pending_sources.h"
#include "platform/error_report.h"
#include "text_ops/catalogue.h"
#include "text_ops/operations.h"

namespace quillorn {

class BatchWindow;
class Dialogs;
class EventPump;
class FileSystem;

// The run behind "Start Adding Text To All Files": the chosen operation
// applied to every listed file, each result written to the output folder
// under its name with ".txt" as extension. Each step carries the number a
// failure report shows; a failed step is reported and the run goes on with
// the next one.
class BatchRun {
 public:
  BatchRun(BatchWindow& window, FileSystem& files, Dialogs& dialogs, EventPump& pump);
  ~BatchRun();

  // Once every answer is known, later rows are applied ahead on worker
  // threads within these limits; a row count of 0 keeps the run on the
  // window's thread alone.
  void setLookAheadLimits(LookAheadLimits limits) { lookAheadLimits_ = limits; }

  // Runs to the end, or returns at once when the window is closed meanwhile.
  void run();

 private:
  enum class Ask { Ask, Keep };
  using Entry = std::optional<QString>;  // nothing: cancelled, or never typed

  bool processFile(int index);  // false when the window was closed
  void applyBranch(OperationId id, int index, const QString& source, const QString& output);
  void findAndReplace(int index, const QString& source, const QString& output);
  void addText(OperationId id, int index, const QString& source, const QString& output);
  void insertAroundEach(OperationId id, int index, const QString& source, const QString& output);
  void showFinalMessage();
  void resetWindow();

  Entry prompt(int line, int index, const QString& text, const QString& title = {});
  Ask askFlagFromOptions();
  QString outputNameOf(const QString& source);
  void showMessage(int line, const QString& text);
  void collectPendingSources(int count);
  void apply(const Operation& operation, const QString& source, const QString& output);
  void startLookAheadAfter(int index);
  std::optional<Operation> operationForLaterRows(OperationId id) const;

  BatchWindow& window_;
  FileSystem& files_;
  Dialogs& dialogs_;
  EventPump& pump_;
  ReportingProcedure procedure_;
  PendingSources pending_;
  LookAheadLimits lookAheadLimits_;
  std::unique_ptr<LookAhead> lookAhead_;
  int count_ = 0;
  int currentRow_ = 0;
  int lastWorthPreparing_ = 0;  // the last row whose source is worth preparing ahead

  Ask askFirst_ = Ask::Ask;
  Ask askSecond_ = Ask::Ask;
  Entry search_, replacement_, x_, y_;
  bool cancelled_ = false;
  bool outputWritten_ = false;
};

}  // namespace quillorn
