#pragma once

#include <optional>

#include "platform/failure_sink.h"

namespace quillorn {

// Passes each failure report on to the run's sink, and keeps the last one
// of the row at hand for the row's record.
class RowFailures : public FailureSink {
 public:
  explicit RowFailures(FailureSink& next) : next_(next) {}

  void report(const FailureReport& report) override {
    last_ = report;
    next_.report(report);
  }
  void beginRow() { last_.reset(); }
  const std::optional<FailureReport>& last() const { return last_; }

 private:
  FailureSink& next_;
  std::optional<FailureReport> last_;
};

}  // namespace quillorn
