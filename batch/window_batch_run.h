#pragma once

#include <optional>

#include "batch/batch_run.h"
#include "batch/prompted_operation.h"
#include "batch/run_front_end.h"
#include "platform/error_report.h"

namespace quillorn {

class BatchWindow;
class Clock;
class Desktop;
class Dialogs;
class EventPump;

// What the window's run needs for its journal and its final message's
// buttons: where journals go, the clock, and the desktop that opens the
// output folder.
struct RunAfterCare {
  QString journalFolder;
  Clock& clock;
  Desktop& desktop;
};

// The main window as a run's front end: its list, output folder, pointer and
// progress bar, and its messages in plain boxes titled with the application
// title.
class WindowFrontEnd : public RunFrontEnd {
 public:
  WindowFrontEnd(BatchWindow& window, Dialogs& dialogs) : window_(window), dialogs_(dialogs) {}

  int fileCount() override;
  QString fileAt(int index) override;
  QString outputFolder() override;
  void rowAtHand(int index, const QString& source) override;
  void showBusyPointer() override;
  void showDefaultPointer() override;
  void setProgressValue(double percent) override;
  void setProgressText(const QString& text) override;
  void showProgressIfDue() override;
  void showProgressNow() override;
  void showMessage(const QString& text) override;
  void showRunReport(const QString& text, const RunReport& report) override;
  bool replaceWithoutKeepingOldVersions(const QString& reason) override;

  void setAfterCare(const RunAfterCare* after_care) { afterCare_ = after_care; }

 private:
  BatchWindow& window_;
  Dialogs& dialogs_;
  const RunAfterCare* afterCare_ = nullptr;
};

// A run's failures in the window. Each one opens the error box, once the
// window shows the file that failed, with the check box "Don't show more
// errors in this run": once the user ticks it, the rest of the run opens no
// box, so a thousand failures cost one click. Once the window has closed,
// no box opens at all. Every failure, shown or not, also goes to the second
// sink when one is set.
class RunErrorBox : public FailureSink {
 public:
  RunErrorBox(BatchWindow& window, Dialogs& dialogs, EventPump& pump)
      : window_(window), dialogs_(dialogs), pump_(pump) {}

  void alsoReportTo(FailureSink* sink) { also_ = sink; }
  // A new run shows its failures again.
  void beginRun() { silenced_ = false; }

  void report(const FailureReport& report) override;

 private:
  BatchWindow& window_;
  Dialogs& dialogs_;
  EventPump& pump_;
  FailureSink* also_ = nullptr;
  bool silenced_ = false;
};

// "Start Adding Text To All Files": the batch run with the window's
// selector and input box for its operation, and its failures in the error
// box.
class WindowBatchRun {
 public:
  WindowBatchRun(BatchWindow& window, FileSystem& files, Dialogs& dialogs, EventPump& pump);

  void setLookAheadLimits(LookAheadLimits limits) { run_.setLookAheadLimits(limits); }
  // Each run leaves a journal, and its final message opens the output
  // folder and undoes the run; without this, neither.
  void setAfterCare(RunAfterCare after_care);
  // Every failure of the run also goes to sink (none when nullptr), whether
  // a box shows it or not.
  void alsoReportFailuresTo(FailureSink* sink) { errors_.alsoReportTo(sink); }
  void run() {
    errors_.beginRun();
    run_.run();
  }

 private:
  WindowFrontEnd front_;
  RunErrorBox errors_;
  PromptedOperation input_;
  BatchRun run_;
  std::optional<RunAfterCare> afterCare_;
};

}  // namespace quillorn
