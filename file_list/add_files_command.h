#pragma once

#include "platform/error_report.h"

namespace quillorn {

class FileListModel;
struct Platform;

// "Add Text File(s)": appends the files chosen in the file-open dialog, in
// the dialog's order. A choice too long for the dialog's result adds
// nothing and says so; a cancelled dialog adds nothing.
class AddFilesCommand {
 public:
  AddFilesCommand(Platform& platform, FileListModel& list);
  void run();

 private:
  Platform& platform_;
  FileListModel& list_;
  ReportingProcedure procedure_;
};

}  // namespace quillorn
