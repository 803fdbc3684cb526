#include "batch/batch_run.h"

#include <algorithm>

#include "batch/batch_steps.h"
#include "batch/operation_input.h"
#include "batch/output_name.h"
#include "batch/run_front_end.h"
#include "journal/journal_writer.h"
#include "platform/event_pump.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/path_tests.h"
#include "platform/paths.h"
#include "text_ops/operation_table.h"
#include "text_ops/operations.h"

namespace quillorn {
namespace {

using namespace batch_step;

const QString kNoFilesAdded = QStringLiteral("No files added.");
const QString kFolderDoesNotExist =
    QStringLiteral("Folder does not exist. Please select another folder.");
const QString kDone = QStringLiteral("Done.");
const QString kEntryIsBlank = QStringLiteral("Entry is blank");

}  // namespace

BatchRun::BatchRun(RunFrontEnd& front, OperationInput& input, FailureSink& failures,
                   FileSystem& files, EventPump& pump)
    : front_(front),
      input_(input),
      files_(files),
      pump_(pump),
      rowFailures_(failures),
      procedure_(rowFailures_, kProcedure),
      pending_(files) {}

// Rows applied ahead are finished before the run's state goes.
BatchRun::~BatchRun() = default;

void BatchRun::setJournal(QString folder, Clock& clock, QString front_end_name) {
  journalFolder_ = std::move(folder);
  clock_ = &clock;
  frontEndName_ = std::move(front_end_name);
}

void BatchRun::run() {
  input_.beginRun();
  // Every run starts keeping old versions, and asks again before it drops
  // one; the rule goes back when the run ends, however it ends.
  files_.beginRun();
  oldVersionsMayGo_.reset();
  pending_.setCheckedAtWrite(files_.checkExistingOutputsWith(&laterSourcesCheck_));
  const struct RunEnd {
    FileSystem& files;
    ~RunEnd() {
      files.checkExistingOutputsWith(nullptr);
      files.endRun();
    }
  } run_end{files_};

  const auto empty_list =
      procedure_.valueOf(kCheckListEmpty, [&] { return front_.fileCount() == 0; });
  if (empty_list.value_or(false)) return showMessage(kShowNoFiles, kNoFilesAdded);

  // An output folder that cannot be reached is reported as such, not as a
  // missing one; no file could be written there, so the run ends.
  const auto missing_folder = procedure_.valueOf(kCheckOutputFolder, [&] {
    if (!front_.writesToOutputFolder()) return false;
    const QString folder = front_.outputFolder();
    return NamingPath(folder, PathRole::Folder,
                      [&] { return !FolderExistsOrFail(files_, folder); });
  });
  if (!missing_folder) return;
  if (*missing_folder) return showMessage(kShowFolderMissing, kFolderDoesNotExist);

  const auto nothing_chosen =
      procedure_.valueOf(kCheckSeparator, [&] { return input_.nothingChosen(); });
  if (!nothing_chosen.value_or(false)) {
    const auto count_files = [&] {
      input_.beginRows();
      return front_.fileCount();
    };
    const int count = procedure_.valueOf(kCountFiles, count_files).value_or(0);
    count_ = count;
    collectPendingSources(count);
    beginAccount();
    for (int index = 1; index <= count; ++index) {
      if (!processFile(index)) {  // the window was closed
        endAccount(true);
        front_.runEnded(report(true));
        return;
      }
    }
    endAccount(false);
    showFinalMessage();
    front_.runEnded(report(false));
  }
  resetWindow();
}

void BatchRun::beginAccount() {
  account_ = RunAccount();
  account_.setSink(this);
  journal_.reset();
  accountFolder_ = front_.outputFolder();
  if (journalFolder_.isEmpty() || !clock_) return;
  RunHeader header;
  header.outputFolder = accountFolder_;
  header.frontEnd = frontEndName_;
  journal_ = std::make_unique<JournalWriter>(journalFolder_, std::move(header), *clock_);
}

void BatchRun::endAccount(bool interrupted) {
  if (journal_) journal_->finish(account_.counts(), interrupted);
}

RunReport BatchRun::report(bool interrupted) const {
  // Read when the rows began: a window closed since may not be touched.
  RunReport report{account_, accountFolder_, QString(), QString(), interrupted};
  if (journal_) {
    report.runId = journal_->runId();
    report.journalProblem = journal_->problem();
  }
  return report;
}

void BatchRun::recorded(const RowRecord& record) {
  if (journal_) journal_->recorded(record);
  front_.rowRecorded(record);
}

// The row's record: what the row's outcome and its write say.
void BatchRun::record(int index, const QString& source, const QString& output, RowOutcome outcome) {
  RowRecord record;
  record.row = index;
  record.source = source;
  record.output = output;
  switch (outcome) {
    case RowOutcome::Skipped:
      record.fate = RowFate::Skipped;
      break;
    case RowOutcome::Failed:
      record.fate = RowFate::Failed;
      if (const std::optional<FailureReport>& failure = rowFailures_.last()) {
        record.failedPath = failure->path.isEmpty() ? source : failure->path;
        record.reason = failure->description;
      }
      break;
    case RowOutcome::Written:
      record.write = applied_.output;
      record.sourceMissing = applied_.sourceMissing;
      record.fate = record.write.kind == WriteOutcome::Kind::Created    ? RowFate::Written
                    : record.write.kind == WriteOutcome::Kind::Replaced ? RowFate::Replaced
                                                                        : RowFate::Unchanged;
      break;
  }
  account_.add(std::move(record));
}

bool BatchRun::processFile(int index) {
  currentRow_ = index;
  rowFailures_.beginRow();
  applied_ = AppliedFile();
  rowUnfinished_ = false;
  UnreportedStep(kLetEventsRun);
  if (!pump_.runPendingEvents()) return false;  // the window was closed
  procedure_.setSubject(QString(), PathRole::Unknown);
  procedure_.step(kShowBusyPointer, [&] { front_.showBusyPointer(); });
  procedure_.step(kShowProgressValue, [&] {
    const int rows_now = front_.fileCount();
    if (rows_now == 0) throw Failure(FailureKind::DivisionByZero);
    front_.setProgressValue(double(index) / rows_now * 100.0);
  });
  // A row that no longer exists (removed during the run) skips its file.
  const auto source = procedure_.valueOf(kReadRow, [&] { return front_.fileAt(index); });
  if (!source) {
    record(index, QString(), QString(), RowOutcome::Failed);
    front_.rowFinished(index, RowOutcome::Failed);
    return true;
  }
  procedure_.setSubject(*source, PathRole::Source);
  front_.rowAtHand(index, *source);
  procedure_.step(kShowProgressText, [&] {
    front_.setProgressText(QStringLiteral("Processing: ") + FileNameOf(*source));
  });
  front_.showProgressIfDue();
  UnreportedStep(kLetEventsRunAgain);
  if (!pump_.runPendingEvents()) return false;

  const OutputPlace place = front_.outputPlaceOf(index, *source);
  const QString output_name = outputNameOf(place, *source);
  const auto output_path = [&] { return OutputPathIn(place, output_name); };
  const QString output = procedure_.valueOf(kOutputPath, output_path).value_or(QString());
  procedure_.step(kForgetOutputWritten, [&] { outputWritten_ = false; });
  procedure_.step(kShowBusyPointerAgain, [&] { front_.showBusyPointer(); });
  const RowOutcome outcome = applyTo(index, *source, place, output);
  procedure_.step(kNoteOutputWritten, [&] {
    // A row that wrote its output knows it is there; any other looks.
    if (outcome == RowOutcome::Written && !rowUnfinished_) {
      outputWritten_ = true;
      return;
    }
    const auto status = StatusOrNothing(files_, output);
    if (status && status->isRegularFile) outputWritten_ = true;
  });
  // A row whose write was still awaited when the window closed has no
  // outcome to record.
  if (!rowUnfinished_) record(index, *source, output, outcome);
  front_.rowFinished(index, outcome);
  if (!lookAhead_ || lookAhead_->lastRow() <= index) startLookAheadAfter(index);
  return true;
}

QString BatchRun::outputNameOf(const OutputPlace& place, const QString& source) {
  const QString file_name = FileNameOf(source);
  if (place.keepsName) return file_name;
  // A name without any "." has no extension to replace: the failure is
  // reported and the file is still written, under its whole name + ".txt".
  return procedure_.valueOf(kOutputName, [&] { return OutputNameFor(file_name); })
      .value_or(OutputNameWithoutExtension(file_name));
}

// The operation's branch: its texts asked for where they must be, then the
// operation applied at the branch's own step.
RowOutcome BatchRun::applyTo(int index, const QString& source, const OutputPlace& place,
                             const QString& output) {
  const std::optional<Operation> operation = input_.operationFor(index);
  if (!operation) return RowOutcome::Skipped;
  if (journal_) journal_->setOperation(RowOf(*operation).commandName, RowOf(*operation).label);
  const bool applied = procedure_.step(RowOf(*operation).steps.apply, [&] {
    makeFoldersOf(place);
    apply(*operation, source, output);
  });
  return applied ? RowOutcome::Written : RowOutcome::Failed;
}

// The folders below the output folder that the row's output goes into,
// made where missing; a failure names the deepest of them.
void BatchRun::makeFoldersOf(const OutputPlace& place) {
  if (place.below.isEmpty()) return;
  const QString folder = place.folder + kPathSeparator + place.below;
  NamingPath(folder, PathRole::Folder, [&] { files_.makeFoldersBelow(place.folder, place.below); });
}

// Every row's source, so that no output replaces a file that a later row
// still has to read. A row that cannot be read now is read, or skipped,
// in its turn.
void BatchRun::collectPendingSources(int count) {
  for (int index = 1; index <= count; ++index) {
    try {
      pending_.add(index, front_.fileAt(index));
    } catch (const Failure&) {
    }
  }
}

// An output whose old version no trash could keep is written once more,
// in turn, when the front end lets old versions go.
void BatchRun::apply(const Operation& operation, const QString& source, const QString& output) {
  try {
    applyOnce(operation, source, output);
  } catch (const Failure& failure) {
    if (failure.kind() != FailureKind::OldVersionNotKept || !oldVersionsMayGo(failure)) throw;
    applied_ = ApplyOperation(files_, operation, source, output);
  }
}

bool BatchRun::oldVersionsMayGo(const Failure& failure) {
  if (!oldVersionsMayGo_) {
    oldVersionsMayGo_ = front_.replaceWithoutKeepingOldVersions(ReasonOldVersionNotKept(failure));
    if (*oldVersionsMayGo_) files_.setOldVersionRule(OldVersionRule::ReplaceAnyway);
  }
  return *oldVersionsMayGo_;
}

void BatchRun::applyOnce(const Operation& operation, const QString& source, const QString& output) {
  if (lookAhead_) {
    const auto keep_waiting = [this] { return pump_.runPendingEvents(); };
    if (lookAhead_->covers(currentRow_, operation, source, output)) {
      const LookAheadOutcome outcome = lookAhead_->outcome(currentRow_, keep_waiting);
      if (outcome.failure) throw *outcome.failure;
      applied_ = outcome.applied;
      rowUnfinished_ = !outcome.finished;
      return;  // applied ahead, or the window was closed while it waited
    }
    // The window changed since the row was taken ahead: the row is applied
    // here, as the window now says, once nothing of it runs elsewhere.
    lookAhead_->settle(currentRow_, keep_waiting);
    if (pump_.windowClosed()) {
      rowUnfinished_ = true;
      return;
    }
  }
  NamingPath(output, PathRole::Output, [&] { pending_.refuseIfListedAfter(currentRow_, output); });
  applied_ = ApplyOperation(files_, operation, source, output);
}

// After a row, when no prompt can come any more (the same change for all
// files, every answer given), the later rows as the front end now lists
// them are handed to worker threads; the run's own thread still walks every
// row and takes each one's outcome in its turn.
void BatchRun::startLookAheadAfter(int index) {
  if (lookAheadLimits_.rows <= 0 || index >= count_ || input_.cancelled()) return;
  if (!files_.allowsConcurrentUse()) return;
  try {
    const std::optional<Operation> operation = input_.settledOperation();
    if (!operation) return;
    // The rows ahead are taken a stretch at a time, so that a very long list
    // costs no more memory than a short one; the next stretch begins when
    // the run reaches the end of this one.
    std::vector<LookAheadRow> rows;
    const int last = int(std::min<qint64>(count_, qint64(index) + std::max(1, lookAheadLimits_.stretch)));
    for (int row = index + 1; row <= last; ++row) {
      const QString source = front_.fileAt(row);
      const OutputPlace place = front_.outputPlaceOf(row, source);
      rows.push_back({row, source, OutputPathIn(place, OutputNameIn(place, FileNameOf(source)))});
    }
    lookAhead_ = std::make_unique<LookAhead>(files_, pending_, *operation, std::move(rows),
                                             lookAheadLimits_);
  } catch (const Failure&) {
    // A row that cannot be read now: the run goes on one row at a time.
  }
}

void BatchRun::showFinalMessage() {
  if (input_.cancelled()) return;
  const int line = outputWritten_ ? kShowDone : kShowEntryIsBlank;
  const QString& text = outputWritten_ ? kDone : kEntryIsBlank;
  procedure_.step(line, [&] {
    front_.showProgressNow();
    front_.showRunReport(text, report(false));
  });
}

void BatchRun::resetWindow() {
  procedure_.step(kShowDefaultPointer, [&] { front_.showDefaultPointer(); });
  procedure_.step(kResetProgressValue, [&] { front_.setProgressValue(0); });
  procedure_.step(kResetProgressText,
                  [&] { front_.setProgressText(QStringLiteral("Progress Bar")); });
  front_.showProgressNow();
}

void BatchRun::showMessage(int line, const QString& text) {
  procedure_.step(line, [&] {
    front_.showProgressNow();
    front_.showMessage(text);
  });
}

}  // namespace quillorn
