/*
 * Joins the batch run to the main window. WindowFrontEnd passes the run's reads and progress to
 * BatchWindow and its messages to Dialogs. RunErrorBox shows failures in the error box.
 * WindowBatchRun builds the front end, error box, prompted input and run, in that order.
 * setAfterCare stores the journal folder, clock and desktop, lends them to the front end through a
 * pointer, and gives the run a journal, which lets the final report offer to open the output
 * folder or undo.
 */
#include "batch/window_batch_run.h"

#include "batch/batch_window.h"
#include "batch/undo_command.h"
#include "journal/run_account.h"
#include "platform/application_title.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"

namespace quillorn {

int WindowFrontEnd::fileCount() { return window_.fileCount(); }
QString WindowFrontEnd::fileAt(int index) { return window_.fileAt(index); }
QString WindowFrontEnd::outputFolder() { return window_.outputFolderText(); }
void WindowFrontEnd::rowAtHand(int index, const QString& source) {
  window_.rowAtHand(index, source);
}
void WindowFrontEnd::showBusyPointer() { window_.showBusyPointer(); }
void WindowFrontEnd::showDefaultPointer() { window_.showDefaultPointer(); }
void WindowFrontEnd::setProgressValue(double percent) { window_.setProgressValue(percent); }
void WindowFrontEnd::setProgressText(const QString& text) { window_.setProgressText(text); }
void WindowFrontEnd::showProgressIfDue() { window_.showProgressIfDue(); }
void WindowFrontEnd::showProgressNow() { window_.showProgressNow(); }

bool WindowFrontEnd::replaceWithoutKeepingOldVersions(const QString& reason) {
  const QString question =
      QStringLiteral("The old version of an output cannot be kept in a trash (%1).\n\n"
                     "Replace the outputs of this run without keeping their old versions?\n"
                     "No leaves those outputs as they are.")
          .arg(reason);
  // Only Yes allows replacing; any other answer keeps the old versions and leaves those outputs
  // alone.
  return dialogs_.showMessage(question, ApplicationTitle(), MessageButtons::YesNo,
                              MessageIcon::Warning) == MessageAnswer::Yes;
}

void WindowFrontEnd::showMessage(const QString& text) {
  dialogs_.showMessage(text, ApplicationTitle(), MessageButtons::Ok, MessageIcon::None);
}

void WindowFrontEnd::showRunReport(const QString& text, const RunReport& report) {
  const RunCounts& counts = report.account.counts();
  // The details start as the account's own text, with any journal problem appended.
  RunReportMessage message{text, CountsLine(counts), report.account.detailsText(), false};
  if (!report.journalProblem.isEmpty())
    message.details += report.journalProblem + QStringLiteral(" (the run cannot be undone)\n");
  // Undo is offered only with after care set, a journal id, and at least one output written; with
  // nothing written there is nothing to undo.
  message.undoable = afterCare_ && !report.runId.isEmpty() && counts.written > 0;
  const RunReportAnswer answer = dialogs_.showRunReport(message, ApplicationTitle());
  // Without after care the message offers neither action, so its answer is ignored.
  if (!afterCare_) return;
  if (answer == RunReportAnswer::OpenOutputFolder)
    afterCare_->desktop.openUrl(QUrl::fromLocalFile(report.outputFolder));
  if (answer == RunReportAnswer::UndoRun)
    UndoCommand(dialogs_, afterCare_->clock, afterCare_->journalFolder).undoRun(report.runId);
}

void WindowBatchRun::setAfterCare(RunAfterCare after_care) {
  // The front end keeps a pointer into this optional's storage, which stays at the same address
  // for the life of this object.
  afterCare_.emplace(std::move(after_care));
  front_.setAfterCare(&*afterCare_);
  run_.setJournal(afterCare_->journalFolder, afterCare_->clock, QStringLiteral("window"));
}

void RunErrorBox::report(const FailureReport& report) {
  // The second sink gets every report first, including silenced ones and those after the window
  // has closed.
  if (also_) also_->report(report);
  if (silenced_ || pump_.windowClosed()) return;
  // A failure report must find the window showing the file that failed.
  window_.showProgressNow();
  // Ticking the check box silences the rest of this run; beginRun shows failures again.
  silenced_ = ShowApplicationError(dialogs_, report, /*offer_silence=*/true).silenceRest;
}

// Members are built in declaration order: input_ and run_ take references to errors_ and front_,
// which must already exist.
WindowBatchRun::WindowBatchRun(BatchWindow& window, FileSystem& files, Dialogs& dialogs,
                               EventPump& pump)
    : front_(window, dialogs),
      errors_(window, dialogs, pump),
      input_(window, dialogs, errors_),
      run_(front_, input_, errors_, files, pump) {}

}  // namespace quillorn
