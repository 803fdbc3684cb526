/*
 * Implements the command adapters over Form1's controls. The pointer adapter maps to
 * setWindowPointer. The output folder adapter sets the field with its signals live. The start-up
 * adapter forwards to the look-and-feel and column helpers and reads or sets the stored-choice
 * controls. Setters named Quietly block the control's signals, so putting back a value does not
 * fire the store handlers.
 */
#include "ui/form1_command_windows.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "ui/file_list_column.h"
#include "ui/form1.h"
#include "ui/look_and_feel.h"

namespace quillorn {
namespace {

// Selecting a button clears its partner. Clearing the selected button is
// something an exclusive group refuses, yet a stored false must leave it
// cleared, so exclusivity is lifted for that one change.
void SetSelected(QRadioButton& button, bool selected) {
  // Setting true, or setting anything on an unchecked button, is a plain setChecked; only a
  // checked button asked to become false takes the detour below.
  if (selected || !button.isChecked()) {
    button.setChecked(selected);
    return;
  }
  QButtonGroup* group = button.group();
  const bool group_exclusive = group != nullptr && group->exclusive();
  const bool auto_exclusive = button.autoExclusive();
  // Both the group's exclusivity and the button's own auto-exclusivity are turned off, then each
  // is put back exactly as found, so a button outside an exclusive group stays outside it.
  if (group_exclusive) group->setExclusive(false);
  button.setAutoExclusive(false);
  button.setChecked(false);
  button.setAutoExclusive(auto_exclusive);
  if (group_exclusive) group->setExclusive(true);
}

void SetSelectedQuietly(QRadioButton& button, bool selected) {
  // The blocker lasts until return, so toggled never reaches the Option1_Click or Option2_Click
  // connections while the value is set.
  const QSignalBlocker quiet(button);
  SetSelected(button, selected);
}

}  // namespace

void Form1PointerWindow::showBusyPointer() { form_.setWindowPointer(WindowPointer::Busy); }
void Form1PointerWindow::showDefaultPointer() { form_.setWindowPointer(WindowPointer::Default); }

void Form1OutputFolderWindow::setOutputFolderText(const QString& text) {
  // Signals stay live here, so the field's textChanged runs Text1_Change and the chosen folder is
  // stored.
  form_.outputFolderField()->setText(text);
}

void Form1StartUpWindow::setCaption() { SetCaption(form_); }
void Form1StartUpWindow::setIcon() { SetWindowIcon(form_); }
void Form1StartUpWindow::applySkinIfPresent() { ApplySkinIfPresent(form_); }
bool Form1StartUpWindow::handCursorFileExists() { return HandCursorFileExists(form_.platform()); }
void Form1StartUpWindow::loadHandCursor() { LoadHandCursor(form_); }
void Form1StartUpWindow::addFileListColumn() { AddFileListColumn(form_); }
void Form1StartUpWindow::setFileListColumnWidth() { SetFileListColumnWidth(form_); }
void Form1StartUpWindow::addOperation(const QString& label) {
  form_.operationSelector()->addItem(label);
}
void Form1StartUpWindow::storeEachOperationChange() { form_.connectOperationStore(); }

int Form1StartUpWindow::operationCount() { return form_.operationSelector()->count(); }
int Form1StartUpWindow::selectedOperation() { return form_.operationSelector()->currentIndex(); }
void Form1StartUpWindow::selectOperationQuietly(int index) {
  // Blocking the selector keeps currentIndexChanged from reaching Combo1_Click while a stored
  // index is put back.
  const QSignalBlocker quiet(form_.operationSelector());
  form_.operationSelector()->setCurrentIndex(index);
}

bool Form1StartUpWindow::sameChangeForAllFiles() { return form_.sameChangeOption()->isChecked(); }
bool Form1StartUpWindow::askForEachFile() { return form_.eachFileOption()->isChecked(); }
void Form1StartUpWindow::setSameChangeForAllFilesQuietly(bool selected) {
  SetSelectedQuietly(*form_.sameChangeOption(), selected);
}
void Form1StartUpWindow::setAskForEachFileQuietly(bool selected) {
  SetSelectedQuietly(*form_.eachFileOption(), selected);
}

QString Form1StartUpWindow::outputFolderText() { return form_.outputFolderField()->text(); }
void Form1StartUpWindow::setOutputFolderTextQuietly(const QString& text) {
  // Blocked so Text1_Change does not store the text while it is being put back.
  const QSignalBlocker quiet(form_.outputFolderField());
  form_.outputFolderField()->setText(text);
}

}  // namespace quillorn
