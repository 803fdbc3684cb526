#pragma once

#include "platform/error_report.h"

namespace quillorn {

class FileListModel;
struct Platform;

// "Load Sample/Example Files": lists the recorded sample files that still
// exist and are not listed yet, then offers to open their folder.
class LoadSamplesCommand {
 public:
  LoadSamplesCommand(Platform& platform, FileListModel& list);
  void run();

 private:
  Platform& platform_;
  FileListModel& list_;
  ReportingProcedure procedure_;
};

}  // namespace quillorn
