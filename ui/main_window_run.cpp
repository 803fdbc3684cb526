// "Start Adding Text To All Files", and the window as the run sees it.

#include "ui/main_window_run.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "batch/undo_command.h"
#include "batch/window_batch_run.h"
#include "file_list/file_list_model.h"
#include "platform/desktop.h"
#include "platform/event_pump.h"
#include "platform/home_prefix.h"
#include "platform/journal_files.h"
#include "platform/platform.h"
#include "ui/main_window.h"
#include "ui/progress_bar.h"

namespace quillorn {

MainWindowRunView::MainWindowRunView(MainWindow& form)
    : form_(form), progress_(form.platform().clock, *this) {}

int MainWindowRunView::fileCount() { return form_.fileList().count(); }
QString MainWindowRunView::fileAt(int index) { return form_.fileList().textAt(index); }
// A leading "~" in the field is the user's home, as in a shell; the field
// and the stored setting keep what was typed.
QString MainWindowRunView::outputFolderText() {
  return ExpandHomePrefix(form_.outputFolderField()->text(), form_.platform().desktop.homeFolder());
}
QString MainWindowRunView::operationText() { return form_.operationSelector()->currentText(); }
bool MainWindowRunView::sameChangeForAllFiles() { return form_.sameChangeOption()->isChecked(); }
bool MainWindowRunView::askForEachFile() { return form_.eachFileOption()->isChecked(); }

void MainWindowRunView::showBusyPointer() { progress_.setPointer(true); }
void MainWindowRunView::showDefaultPointer() { progress_.setPointer(false); }
void MainWindowRunView::setProgressValue(double percent) { progress_.setValue(percent); }
void MainWindowRunView::setProgressText(const QString& text) { progress_.setText(text); }
void MainWindowRunView::showProgressIfDue() { progress_.showIfDue(); }
void MainWindowRunView::showProgressNow() { progress_.showNow(); }

void MainWindowRunView::showPointer(bool busy) {
  form_.setWindowPointer(busy ? WindowPointer::Busy : WindowPointer::Default);
}
void MainWindowRunView::showValue(double percent) { form_.progressBar()->setValue(percent); }
void MainWindowRunView::showText(const QString& text) { form_.progressBar()->setText(text); }

void MainWindow::onStartClicked() {
  if (batchRunning_) return;  // one run at a time, though events reach us mid-run
  batchRunning_ = true;
  MainWindowRunView window(*this);
  WindowBatchRun run(window, platform_.files, platform_.dialogs, platform_.pump);
  run.setAfterCare({RunJournalFolder(), platform_.clock, platform_.desktop});
  run.run();
  // After the window was closed the run returned early and nothing of the
  // window may be touched; the program is ending anyway.
  if (!platform_.pump.windowClosed()) batchRunning_ = false;
}

void MainWindow::onUndoRunRequested() {
  if (batchRunning_) return;  // a run under way is not undone
  UndoCommand(platform_.dialogs, platform_.clock, RunJournalFolder()).undoNewestRun();
}

}  // namespace quillorn
