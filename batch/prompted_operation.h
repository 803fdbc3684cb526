#pragma once

#include <QString>
#include <optional>

#include "batch/operation_input.h"
#include "platform/error_report.h"

namespace quillorn {

class BatchWindow;
class Dialogs;
struct OperationRow;

// The window's way to a run's operation: the selector's text names it
// afresh for every file, and the input box asks its texts, once for all
// files ("Apply same change to all files") or once for each ("Ask and apply
// different change for each file"). An empty answer skips the file it was
// typed for; a cancel skips it and every later file.
class PromptedOperation : public OperationInput {
 public:
  PromptedOperation(BatchWindow& window, Dialogs& dialogs, FailureSink& failures);

  void beginRun() override;
  bool nothingChosen() override;
  void beginRows() override { cancelled_ = false; }
  std::optional<Operation> operationFor(int index) override;
  bool cancelled() const override { return cancelled_; }
  std::optional<Operation> settledOperation() override;

 private:
  enum class Ask { Ask, Keep };
  using Entry = std::optional<QString>;  // nothing: cancelled, or never typed

  std::optional<Operation> askText(const OperationRow& row, int index);
  std::optional<Operation> askFindThenText(const OperationRow& row, int index);
  std::optional<Operation> askFindThenReplacement(const OperationRow& row, int index);
  Entry prompt(int line, int index, const QString& text, const QString& title = {});
  Ask askFlagFromOptions();

  BatchWindow& window_;
  Dialogs& dialogs_;
  ReportingProcedure procedure_;
  Ask askFirst_ = Ask::Ask;
  Ask askSecond_ = Ask::Ask;
  // The answers keep their values from one file to the next, also when the
  // selector changes in between.
  Entry search_, replacement_, x_, y_;
  bool cancelled_ = false;
};

}  // namespace quillorn
