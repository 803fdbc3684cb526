#include "ui/form1_batch_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "file_list/file_list_model.h"
#include "ui/form1.h"
#include "ui/progress_bar.h"

namespace quillorn {

int Form1BatchWindow::fileCount() { return form_.fileList().count(); }
QString Form1BatchWindow::fileAt(int index) { return form_.fileList().textAt(index); }
QString Form1BatchWindow::outputFolderText() { return form_.outputFolderField()->text(); }
QString Form1BatchWindow::operationText() { return form_.operationSelector()->currentText(); }
bool Form1BatchWindow::sameChangeForAllFiles() { return form_.sameChangeOption()->isChecked(); }
bool Form1BatchWindow::askForEachFile() { return form_.eachFileOption()->isChecked(); }
void Form1BatchWindow::showBusyPointer() { form_.setWindowPointer(WindowPointer::Busy); }
void Form1BatchWindow::showDefaultPointer() { form_.setWindowPointer(WindowPointer::Default); }
void Form1BatchWindow::setProgressValue(double percent) { form_.progressBar()->setValue(percent); }
void Form1BatchWindow::setProgressText(const QString& text) { form_.progressBar()->setText(text); }

}  // namespace quillorn
