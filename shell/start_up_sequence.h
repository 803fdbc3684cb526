#pragma once

#include "platform/error_report.h"

namespace quillorn {

class StartUpWindow;
struct Platform;

// Everything the main window does before it is first shown: caption, icon
// and application title, look and feel, an occasional visit to the web
// site, the one-time record of the sample files, the file list's column,
// the operation selector, and the user's last choices. Each step is
// reported on its own line if it fails, so a bad stored value or a broken
// file beside the program costs one report and nothing more.
class StartUpSequence {
 public:
  StartUpSequence(StartUpWindow& window, Platform& platform);

  // Returns early, touching no widget, when the window was closed while the
  // sample record let events run.
  void run();

 private:
  bool recordSamplesOnce(int line);  // false when the window was closed

  StartUpWindow& window_;
  Platform& platform_;
  ReportingProcedure procedure_;
};

}  // namespace quillorn
