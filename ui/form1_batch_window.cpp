/*
 * Adapts the main window to the batch run's BatchWindow interface. The read calls go straight to
 * Form1's file list, output folder field, operation selector and option pair. Pointer and progress
 * calls go through progress_, which is built from the platform clock and this object. showPointer,
 * showValue and showText put those requests onto the form's pointer state and progress bar.
 */
#include "ui/form1_batch_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "file_list/file_list_model.h"
#include "platform/platform.h"
#include "ui/form1.h"
#include "ui/progress_bar.h"

namespace quillorn {

Form1BatchWindow::Form1BatchWindow(Form1& form)
    : form_(form), progress_(form.platform().clock, *this) {}

int Form1BatchWindow::fileCount() { return form_.fileList().count(); }
QString Form1BatchWindow::fileAt(int index) { return form_.fileList().textAt(index); }
QString Form1BatchWindow::outputFolderText() { return form_.outputFolderField()->text(); }
QString Form1BatchWindow::operationText() { return form_.operationSelector()->currentText(); }
bool Form1BatchWindow::sameChangeForAllFiles() { return form_.sameChangeOption()->isChecked(); }
bool Form1BatchWindow::askForEachFile() { return form_.eachFileOption()->isChecked(); }

void Form1BatchWindow::showBusyPointer() { progress_.setPointer(true); }
void Form1BatchWindow::showDefaultPointer() { progress_.setPointer(false); }
void Form1BatchWindow::setProgressValue(double percent) { progress_.setValue(percent); }
void Form1BatchWindow::setProgressText(const QString& text) { progress_.setText(text); }
void Form1BatchWindow::showProgressIfDue() { progress_.showIfDue(); }
void Form1BatchWindow::showProgressNow() { progress_.showNow(); }

// busy maps to Busy and anything else to Default; setWindowPointer returns early when the state is
// unchanged, so repeated calls with the same value do nothing.
void Form1BatchWindow::showPointer(bool busy) {
  form_.setWindowPointer(busy ? WindowPointer::Busy : WindowPointer::Default);
}
void Form1BatchWindow::showValue(double percent) { form_.progressBar()->setValue(percent); }
void Form1BatchWindow::showText(const QString& text) { form_.progressBar()->setText(text); }

}  // namespace quillorn
