// "Start Adding Text To All Files".

#include "batch/window_batch_run.h"
#include "platform/event_pump.h"
#include "platform/platform.h"
#include "ui/form1.h"
#include "ui/form1_batch_window.h"

namespace quillorn {

void Form1::PushButton2_Click() {
  if (batchRunning_) return;  // one run at a time, though events reach us mid-run
  batchRunning_ = true;
  Form1BatchWindow window(*this);
  WindowBatchRun(window, platform_.files, platform_.dialogs, platform_.pump).run();
  // After the window was closed the run returned early and nothing of the
  // window may be touched; the program is ending anyway.
  if (!platform_.pump.windowClosed()) batchRunning_ = false;
}

}  // namespace quillorn
