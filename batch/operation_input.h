#pragma once

#include <optional>

#include "text_ops/operation_types.h"

namespace quillorn {

// Where a batch run gets its operation and texts. The window recognises the
// operation from its selector and asks the texts in the input box, once for
// all files or for each; the command line hands in one typed operation.
// A method that reads from a window may throw Failure; the run reports it
// at the step it belongs to.
class OperationInput {
 public:
  virtual ~OperationInput() = default;

  // A run begins: every text is to be asked afresh.
  virtual void beginRun() {}
  // True when the choice is no operation at all (a separator); the run then
  // ends without a message.
  virtual bool nothingChosen() { return false; }
  // The rows begin: a cancel from an earlier run no longer counts.
  virtual void beginRows() {}
  // The operation for row index with its texts, asking for them where the
  // user chose so; nothing skips the row (no operation recognised, a blank
  // or cancelled answer). Reports its own failures.
  virtual std::optional<Operation> operationFor(int index) = 0;
  // True once the user cancelled: no file is asked for or written any more.
  virtual bool cancelled() const { return false; }
  // The operation every later row will get, once nothing can change it any
  // more; nothing while a later row may still ask or differ.
  virtual std::optional<Operation> settledOperation() = 0;
};

// One operation for every row, with its texts given.
class GivenOperation : public OperationInput {
 public:
  explicit GivenOperation(Operation operation) : operation_(std::move(operation)) {}
  std::optional<Operation> operationFor(int /*index*/) override { return operation_; }
  std::optional<Operation> settledOperation() override { return operation_; }

 private:
  Operation operation_;
};

}  // namespace quillorn
