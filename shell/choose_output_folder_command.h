#pragma once

#include <QString>

#include "platform/error_report.h"

namespace quillorn {

struct Platform;

// The output folder field, as the "..." button fills it. Setting its text
// runs the field's change handler, which stores the new text.
class OutputFolderWindow {
 public:
  virtual ~OutputFolderWindow() = default;
  virtual void setOutputFolderText(const QString& text) = 0;
};

// The "..." button: picks a folder, starting at the last folder scanned,
// and makes it the output folder, with one final separator. A cancelled
// picker changes nothing.
class ChooseOutputFolderCommand {
 public:
  ChooseOutputFolderCommand(Platform& platform, OutputFolderWindow& window);
  void run();

 private:
  Platform& platform_;
  OutputFolderWindow& window_;
  ReportingProcedure procedure_;
};

}  // namespace quillorn
