#pragma once

#include <QString>

#include "platform/failure.h"

namespace quillorn {

// One failure of one step, as a reporting procedure caught it.
struct FailureReport {
  QString procedure;  // the procedure's identifier
  int step = 0;       // its step number
  FailureKind kind = FailureKind::InputOutputError;
  QString description;
  QString path;  // the path that failed; empty when none is known
  PathRole pathRole = PathRole::Unknown;
};

// Where a procedure's failure reports go: the window shows each in its error
// box, the command line prints each as one line.
class FailureSink {
 public:
  virtual ~FailureSink() = default;
  virtual void report(const FailureReport& report) = 0;
};

}  // namespace quillorn
