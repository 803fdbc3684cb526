/*
 * Turns the window's selector and input box into each row's operation. operationFor recognises the
 * selected operation afresh, then asks only the texts its table row needs, through prompt. prompt
 * puts each question through the ReportingProcedure under a step number, and a cancel sets
 * cancelled_. askFirst_ and askSecond_ decide whether a later row asks again or reuses the kept
 * answers; beginRun resets them to Ask and beginRows clears the cancel. settledOperation gives the
 * operation every later row would get, once nothing can be asked again.
 */
#include "batch/prompted_operation.h"

#include "batch/batch_steps.h"
#include "batch/batch_window.h"
#include "platform/input_box.h"
#include "text_ops/catalogue.h"
#include "text_ops/operation_table.h"

namespace quillorn {
namespace {

using namespace batch_step;

// A cancel (no value) and an empty answer are treated alike here: either one skips the row.
bool IsBlankOrCancelled(const std::optional<QString>& entry) { return !entry || entry->isEmpty(); }

}  // namespace

PromptedOperation::PromptedOperation(BatchWindow& window, Dialogs& dialogs, FailureSink& failures)
    : window_(window), dialogs_(dialogs), procedure_(failures, kProcedure) {}

void PromptedOperation::beginRun() {
  procedure_.step(kResetFirstAnswer, [&] { askFirst_ = Ask::Ask; });
  procedure_.step(kResetSecondAnswer, [&] { askSecond_ = Ask::Ask; });
}

bool PromptedOperation::nothingChosen() { return window_.operationText() == kSeparatorLabel; }

std::optional<Operation> PromptedOperation::operationFor(int index) {
  // value_or flattens two cases into one: the step giving no value, and a selector text that names
  // no operation.
  const std::optional<OperationId> id =
      procedure_.valueOf(kRecogniseOperation, [&] { return OperationFor(window_.operationText()); })
          .value_or(std::nullopt);
  if (!id) return std::nullopt;
  const OperationRow& row = RowOf(*id);
  switch (row.prompts) {
    case TextPrompts::None: return row.make({});
    case TextPrompts::Text: return askText(row, index);
    case TextPrompts::FindThenText: return askFindThenText(row, index);
    case TextPrompts::FindThenReplacement: return askFindThenReplacement(row, index);
  }
  // Reached only with a prompts value outside the cases of the switch.
  return std::nullopt;
}

std::optional<Operation> PromptedOperation::askText(const OperationRow& row, int index) {
  if (cancelled_) return std::nullopt;
  // With Keep, x_ from an earlier row is reused without asking. For example, row 1 answers "> "
  // with the same change for all files, and row 2 then gets "> " with no box.
  if (askFirst_ == Ask::Ask) {
    x_ = prompt(row.steps.askFirst, index, prompt::kTextToAdd);
    // The option is read after the answer, so its state at that moment decides whether later rows
    // ask.
    procedure_.step(row.steps.keepFirst, [&] { askFirst_ = askFlagFromOptions(); });
  }
  if (IsBlankOrCancelled(x_)) return std::nullopt;
  return row.make({*x_, {}, {}});
}

// y is always asked before x.
std::optional<Operation> PromptedOperation::askFindThenText(const OperationRow& row, int index) {
  // The cancel is checked again below because a kept y_ survives a cancel. Without that check a
  // cancelled row could still get an operation.
  if (!cancelled_ && askFirst_ == Ask::Ask) {
    y_ = prompt(row.steps.askFirst, index, prompt::kY);
    procedure_.step(row.steps.keepFirst, [&] { askFirst_ = askFlagFromOptions(); });
  }
  // A blank search text returns before x is asked, so the second box never opens for it.
  if (cancelled_ || IsBlankOrCancelled(y_)) return std::nullopt;
  if (askSecond_ == Ask::Ask) {
    x_ = prompt(row.steps.askSecond, index, prompt::kX);
    procedure_.step(row.steps.keepSecond, [&] { askSecond_ = askFlagFromOptions(); });
  }
  if (IsBlankOrCancelled(x_)) return std::nullopt;
  return row.make({*x_, *y_, {}});
}

// Empty search and replacement texts are passed on as they are.
std::optional<Operation> PromptedOperation::askFindThenReplacement(const OperationRow& row,
                                                                   int index) {
  if (cancelled_) return std::nullopt;
  if (askFirst_ == Ask::Ask) {
    search_ = prompt(row.steps.askFirst, index, prompt::kSearchText, prompt::kFindAndReplaceTitle);
    // The replacement is asked only when the search was not cancelled. Empty texts are kept,
    // unlike the blank check used for the other kinds.
    if (search_)
      replacement_ = prompt(row.steps.askSecond, index, prompt::kReplacementText,
                            prompt::kFindAndReplaceTitle);
    // One keep flag covers both texts here; askSecond_ plays no part for this kind.
    procedure_.step(row.steps.keepFirst, [&] { askFirst_ = askFlagFromOptions(); });
  }
  if (cancelled_ || !search_ || !replacement_) return std::nullopt;
  return row.make({{}, *search_, *replacement_});
}

// With the same change for all files and every answer given, no later file
// can ask again or get other texts.
std::optional<Operation> PromptedOperation::settledOperation() {
  // When each file is asked or the change differs per file, a later row may still get other texts,
  // so nothing is settled.
  if (window_.askForEachFile() || !window_.sameChangeForAllFiles()) return std::nullopt;
  const std::optional<OperationId> id = OperationFor(window_.operationText());
  if (!id) return std::nullopt;
  const OperationRow& row = RowOf(*id);
  switch (row.prompts) {
    case TextPrompts::None: return row.make({});
    case TextPrompts::Text:
      // Also unsettled when the kept answer is blank: those rows would all be skipped.
      if (askFirst_ != Ask::Keep || IsBlankOrCancelled(x_)) return std::nullopt;
      return row.make({*x_, {}, {}});
    case TextPrompts::FindThenText:
      if (askFirst_ != Ask::Keep || askSecond_ != Ask::Keep) return std::nullopt;
      if (IsBlankOrCancelled(y_) || IsBlankOrCancelled(x_)) return std::nullopt;
      return row.make({*x_, *y_, {}});
    case TextPrompts::FindThenReplacement:
      if (askFirst_ != Ask::Keep || !search_ || !replacement_) return std::nullopt;
      return row.make({{}, *search_, *replacement_});
  }
  return std::nullopt;
}

PromptedOperation::Entry PromptedOperation::prompt(int line, int index, const QString& text,
                                                   const QString& title) {
  const auto ask = [&] {
    // For example, row 3 with asking for each file gives "File 3. " before the prompt text.
    const QString prefix =
        window_.askForEachFile() ? QStringLiteral("File %1. ").arg(index) : QString();
    // The window must show the file the question is about before the box opens.
    window_.showProgressNow();
    return InputBox(dialogs_, prefix + text, title);
  };
  const Entry entry = procedure_.valueOf(line, ask).value_or(std::nullopt);
  // Nothing from the box, or from the step itself, counts as a cancel. Every ask method then
  // returns nothing until beginRows.
  if (!entry) cancelled_ = true;
  return entry;
}

PromptedOperation::Ask PromptedOperation::askFlagFromOptions() {
  return window_.sameChangeForAllFiles() ? Ask::Keep : Ask::Ask;
}

}  // namespace quillorn
