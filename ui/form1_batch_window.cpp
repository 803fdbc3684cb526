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
QString Form1BatchWindow::outputFolderText() { return form_.text1()->text(); }
QString Form1BatchWindow::operationText() { return form_.combo1()->currentText(); }
bool Form1BatchWindow::sameChangeForAllFiles() { return form_.option1()->isChecked(); }
bool Form1BatchWindow::askForEachFile() { return form_.option2()->isChecked(); }
void Form1BatchWindow::showBusyPointer() { form_.setWindowPointer(WindowPointer::Busy); }
void Form1BatchWindow::showDefaultPointer() { form_.setWindowPointer(WindowPointer::Default); }
void Form1BatchWindow::setProgressValue(double percent) { form_.progressBar1()->setValue(percent); }
void Form1BatchWindow::setProgressText(const QString& text) { form_.progressBar1()->setText(text); }

}  // namespace quillorn
