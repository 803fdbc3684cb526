#include "batch/batch_run.h"

#include "batch/batch_steps.h"
#include "batch/batch_window.h"
#include "batch/output_name.h"
#include "platform/application_title.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/input_box.h"
#include "platform/path_tests.h"
#include "platform/paths.h"
#include "text_ops/operations.h"

namespace quillorn {
namespace {

using namespace batch_step;

const QString kNoFilesAdded = QStringLiteral("No files added.");
const QString kFolderDoesNotExist =
    QStringLiteral("Folder does not exist. Please select another folder.");
const QString kDone = QStringLiteral("Done.");
const QString kEntryIsBlank = QStringLiteral("Entry is blank");

// The add-text operation a branch applies, with its text.
Operation AddTextOperation(OperationId id, const QString& text) {
  switch (id) {
    case OperationId::AddToLineStarts: return op::AddToLineStarts{text};
    case OperationId::AddToLineEnds: return op::AddToLineEnds{text};
    default: return op::PrependText{text};
  }
}

Operation InsertOperation(OperationId id, const QString& text, const QString& each) {
  if (id == OperationId::InsertBeforeEach) return op::InsertBeforeEach{text, each};
  return op::InsertAfterEach{text, each};
}

bool IsBlankOrCancelled(const std::optional<QString>& entry) { return !entry || entry->isEmpty(); }

}  // namespace

BatchRun::BatchRun(BatchWindow& window, FileSystem& files, Dialogs& dialogs, EventPump& pump)
    : window_(window),
      files_(files),
      dialogs_(dialogs),
      pump_(pump),
      procedure_(dialogs, procedure::kBatchRun),
      pending_(files) {
  // A failure report must find the window showing the file that failed.
  procedure_.setBeforeReport([shown = &window] { shown->showProgressNow(); });
}

// Rows applied ahead are finished before the run's state goes.
BatchRun::~BatchRun() = default;

void BatchRun::run() {
  procedure_.step(kResetFirstAnswer, [&] { askFirst_ = Ask::Ask; });
  procedure_.step(kResetSecondAnswer, [&] { askSecond_ = Ask::Ask; });

  const auto empty_list =
      procedure_.valueOf(kCheckListEmpty, [&] { return window_.fileCount() == 0; });
  if (empty_list.value_or(false)) return showMessage(kShowNoFiles, kNoFilesAdded);

  // An output folder that cannot be reached is reported as such, not as a
  // missing one; no file could be written there, so the run ends.
  const auto missing_folder = procedure_.valueOf(
      kCheckOutputFolder, [&] { return !FolderExistsOrFail(files_, window_.outputFolderText()); });
  if (!missing_folder) return;
  if (*missing_folder) return showMessage(kShowFolderMissing, kFolderDoesNotExist);

  const auto separator = procedure_.valueOf(
      kCheckSeparator, [&] { return window_.operationText() == kSeparatorLabel; });
  if (!separator.value_or(false)) {
    const auto count_files = [&] {
      cancelled_ = false;
      return window_.fileCount();
    };
    const int count = procedure_.valueOf(kCountFiles, count_files).value_or(0);
    count_ = count;
    collectPendingSources(count);
    for (int index = 1; index <= count; ++index) {
      if (!processFile(index)) return;  // the window was closed
    }
    showFinalMessage();
  }
  resetWindow();
}

bool BatchRun::processFile(int index) {
  currentRow_ = index;
  UnreportedStep(kLetEventsRun);
  if (!pump_.runPendingEvents()) return false;  // the window was closed
  procedure_.step(kShowBusyPointer, [&] { window_.showBusyPointer(); });
  procedure_.step(kShowProgressValue, [&] {
    const int rows_now = window_.fileCount();
    if (rows_now == 0) throw Failure(FailureKind::DivisionByZero);
    window_.setProgressValue(double(index) / rows_now * 100.0);
  });
  // A row that no longer exists (removed during the run) skips its file.
  const auto source = procedure_.valueOf(kReadRow, [&] { return window_.fileAt(index); });
  if (!source) return true;
  window_.rowAtHand(index, *source);
  procedure_.step(kShowProgressText, [&] {
    window_.setProgressText(QStringLiteral("Processing: ") + FileNameOf(*source));
  });
  window_.showProgressIfDue();
  UnreportedStep(kLetEventsRunAgain);
  if (!pump_.runPendingEvents()) return false;

  const QString output_name = outputNameOf(*source);
  const auto output_path = [&] {
    return window_.outputFolderText() + kPathSeparator + output_name;
  };
  const QString output = procedure_.valueOf(kOutputPath, output_path).value_or(QString());
  procedure_.step(kForgetOutputWritten, [&] { outputWritten_ = false; });
  procedure_.step(kShowBusyPointerAgain, [&] { window_.showBusyPointer(); });
  const std::optional<OperationId> id =
      procedure_.valueOf(kRecogniseOperation, [&] { return OperationFor(window_.operationText()); })
          .value_or(std::nullopt);
  if (id) applyBranch(*id, index, *source, output);
  procedure_.step(kNoteOutputWritten, [&] {
    const auto status = StatusOrNothing(files_, output);
    if (status && status->isRegularFile) outputWritten_ = true;
  });
  if (id && !lookAhead_) startLookAheadAfter(index);
  return true;
}

QString BatchRun::outputNameOf(const QString& source) {
  const QString file_name = FileNameOf(source);
  // A name without any "." has no extension to replace: the failure is
  // reported and the file is still written, under its whole name + ".txt".
  return procedure_.valueOf(kOutputName, [&] { return OutputNameFor(file_name); })
      .value_or(OutputNameWithoutExtension(file_name));
}

void BatchRun::applyBranch(OperationId id, int index, const QString& source,
                           const QString& output) {
  switch (id) {
    case OperationId::FindAndReplace: return findAndReplace(index, source, output);
    case OperationId::InsertBeforeEach:
    case OperationId::InsertAfterEach: return insertAroundEach(id, index, source, output);
    case OperationId::PrependLineBreak:
      procedure_.step(kApplyPrependLineBreak,
                      [&] { apply(op::PrependLineBreak{}, source, output); });
      return;
    default: return addText(id, index, source, output);
  }
}

void BatchRun::findAndReplace(int index, const QString& source, const QString& output) {
  if (cancelled_) return;
  if (askFirst_ == Ask::Ask) {
    search_ = prompt(kAskSearchText, index, prompt::kSearchText, prompt::kFindAndReplaceTitle);
    if (search_)
      replacement_ = prompt(kAskReplacementText, index, prompt::kReplacementText,
                            prompt::kFindAndReplaceTitle);
    procedure_.step(kKeepReplaceAnswers, [&] { askFirst_ = askFlagFromOptions(); });
  }
  if (cancelled_ || !search_ || !replacement_) return;
  procedure_.step(kApplyFindAndReplace, [&] {
    apply(op::FindAndReplace{*search_, *replacement_}, source, output);
  });
}

void BatchRun::addText(OperationId id, int index, const QString& source, const QString& output) {
  if (cancelled_) return;
  const batch_step::AddTextSteps steps = batch_step::AddTextStepsOf(id);
  if (askFirst_ == Ask::Ask) {
    x_ = prompt(steps.askText, index, prompt::kTextToAdd);
    procedure_.step(steps.keepAnswer, [&] { askFirst_ = askFlagFromOptions(); });
  }
  if (IsBlankOrCancelled(x_)) return;
  procedure_.step(steps.apply, [&] { apply(AddTextOperation(id, *x_), source, output); });
}

void BatchRun::insertAroundEach(OperationId id, int index, const QString& source,
                                const QString& output) {
  const batch_step::InsertSteps steps = batch_step::InsertStepsOf(id);
  if (!cancelled_ && askFirst_ == Ask::Ask) {
    y_ = prompt(steps.askY, index, prompt::kY);
    procedure_.step(steps.keepY, [&] { askFirst_ = askFlagFromOptions(); });
  }
  if (cancelled_ || IsBlankOrCancelled(y_)) return;
  if (askSecond_ == Ask::Ask) {
    x_ = prompt(steps.askX, index, prompt::kX);
    procedure_.step(steps.keepX, [&] { askSecond_ = askFlagFromOptions(); });
  }
  if (IsBlankOrCancelled(x_)) return;
  procedure_.step(steps.apply, [&] { apply(InsertOperation(id, *x_, *y_), source, output); });
}

// Every row's source, so that no output replaces a file that a later row
// still has to read. A row that cannot be read now is read, or skipped,
// in its turn.
void BatchRun::collectPendingSources(int count) {
  for (int index = 1; index <= count; ++index) {
    try {
      const qint64 size = pending_.add(index, window_.fileAt(index));
      if (size >= lookAheadLimits_.smallestPrepared) lastWorthPreparing_ = index;
    } catch (const Failure&) {
    }
  }
}

void BatchRun::apply(const Operation& operation, const QString& source, const QString& output) {
  if (lookAhead_) {
    const auto keep_waiting = [this] { return pump_.runPendingEvents(); };
    if (lookAhead_->covers(currentRow_, operation, source, output)) {
      const LookAheadOutcome outcome = lookAhead_->outcome(currentRow_, keep_waiting);
      if (outcome.failure) throw *outcome.failure;
      return;  // applied ahead, or the window was closed while it waited
    }
    // The window changed since the row was taken ahead: the row is applied
    // here, as the window now says, once nothing of it runs elsewhere.
    lookAhead_->settle(currentRow_, keep_waiting);
    if (pump_.windowClosed()) return;
  }
  pending_.refuseIfListedAfter(currentRow_, output);
  ApplyOperation(files_, operation, source, output);
}

// After a row, when no prompt can come any more (the same change for all
// files, every answer given), the later rows as the window now lists them
// are handed to worker threads; the window's thread still walks every row
// and takes each one's outcome in its turn.
void BatchRun::startLookAheadAfter(int index) {
  if (lookAheadLimits_.rows <= 0 || index >= count_ || cancelled_) return;
  if (!files_.allowsConcurrentUse()) return;
  // Only files large enough to be worth a worker's time are prepared ahead;
  // for a list of small ones, keeping watch would cost more than it saves.
  if (lastWorthPreparing_ <= index) return;
  if (window_.askForEachFile() || !window_.sameChangeForAllFiles()) return;
  try {
    const std::optional<OperationId> id = OperationFor(window_.operationText());
    if (!id) return;
    const std::optional<Operation> operation = operationForLaterRows(*id);
    if (!operation) return;
    const QString folder = window_.outputFolderText();
    std::vector<LookAheadRow> rows;
    for (int row = index + 1; row <= count_; ++row) {
      const QString source = window_.fileAt(row);
      const QString file_name = FileNameOf(source);
      const QString name = file_name.contains(u'.') ? OutputNameFor(file_name)
                                                    : OutputNameWithoutExtension(file_name);
      rows.push_back({row, source, folder + kPathSeparator + name});
    }
    lookAhead_ = std::make_unique<LookAhead>(files_, pending_, *operation, std::move(rows),
                                             lookAheadLimits_);
  } catch (const Failure&) {
    // A row that cannot be read now: the run goes on one row at a time.
  }
}

// The operation every later row gets, when no prompt can change it.
std::optional<Operation> BatchRun::operationForLaterRows(OperationId id) const {
  switch (id) {
    case OperationId::PrependLineBreak: return op::PrependLineBreak{};
    case OperationId::FindAndReplace:
      if (askFirst_ != Ask::Keep || !search_ || !replacement_) return std::nullopt;
      return op::FindAndReplace{*search_, *replacement_};
    case OperationId::InsertBeforeEach:
    case OperationId::InsertAfterEach:
      if (askFirst_ != Ask::Keep || askSecond_ != Ask::Keep) return std::nullopt;
      if (IsBlankOrCancelled(y_) || IsBlankOrCancelled(x_)) return std::nullopt;
      return InsertOperation(id, *x_, *y_);
    default:
      if (askFirst_ != Ask::Keep || IsBlankOrCancelled(x_)) return std::nullopt;
      return AddTextOperation(id, *x_);
  }
}

BatchRun::Entry BatchRun::prompt(int line, int index, const QString& text, const QString& title) {
  const Entry entry = procedure_
                          .valueOf(line,
                                   [&] {
                                     const QString prefix =
                                         window_.askForEachFile()
                                             ? QStringLiteral("File %1. ").arg(index)
                                             : QString();
                                     window_.showProgressNow();
                                     return InputBox(dialogs_, prefix + text, title);
                                   })
                          .value_or(std::nullopt);
  if (!entry) cancelled_ = true;
  return entry;
}

BatchRun::Ask BatchRun::askFlagFromOptions() {
  return window_.sameChangeForAllFiles() ? Ask::Keep : Ask::Ask;
}

void BatchRun::showFinalMessage() {
  if (cancelled_) return;
  if (outputWritten_)
    showMessage(kShowDone, kDone);
  else
    showMessage(kShowEntryIsBlank, kEntryIsBlank);
}

void BatchRun::resetWindow() {
  procedure_.step(kShowDefaultPointer, [&] { window_.showDefaultPointer(); });
  procedure_.step(kResetProgressValue, [&] { window_.setProgressValue(0); });
  procedure_.step(kResetProgressText,
                  [&] { window_.setProgressText(QStringLiteral("Progress Bar")); });
  window_.showProgressNow();
}

void BatchRun::showMessage(int line, const QString& text) {
  procedure_.step(line, [&] {
    window_.showProgressNow();
    dialogs_.showMessage(text, ApplicationTitle(), MessageButtons::Ok, MessageIcon::None);
  });
}

}  // namespace quillorn
