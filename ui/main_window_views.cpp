/*
 * Adapts the main window's widgets to the interfaces the core commands use for the pointer, the
 * output folder and start-up. Each view keeps a reference to the form and either forwards to its
 * accessors or calls the look-and-feel and file list column helpers. The "Quietly" setters block
 * the widget's signals while writing a stored choice, so no change handler sees it. Radio buttons
 * go through SetSelected, which can also clear the checked button of an exclusive group.
 */
#include "ui/main_window_views.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "ui/file_list_column.h"
#include "ui/main_window.h"
#include "ui/look_and_feel.h"

namespace quillorn {
namespace {

// Selecting a button clears its partner. Clearing the selected button is
// something an exclusive group refuses, yet a stored false must leave it
// cleared, so exclusivity is lifted for that one change.
void SetSelected(QRadioButton& button, bool selected) {
  // Checking a button, or clearing one that is already clear, works with a plain setChecked.
  if (selected || !button.isChecked()) {
    button.setChecked(selected);
    return;
  }
  QButtonGroup* group = button.group();
  const bool group_exclusive = group != nullptr && group->exclusive();
  const bool auto_exclusive = button.autoExclusive();
  if (group_exclusive) group->setExclusive(false);
  button.setAutoExclusive(false);
  button.setChecked(false);
  // The button's own auto-exclusive setting comes back before the group's exclusivity, so both end
  // as they were found.
  button.setAutoExclusive(auto_exclusive);
  if (group_exclusive) group->setExclusive(true);
}

void SetSelectedQuietly(QRadioButton& button, bool selected) {
  // The blocker holds the button's signals until it goes out of scope, so toggled handlers never
  // see a stored value being loaded.
  const QSignalBlocker quiet(button);
  SetSelected(button, selected);
}

}  // namespace

void MainWindowPointerView::showBusyPointer() { form_.setWindowPointer(WindowPointer::Busy); }
void MainWindowPointerView::showDefaultPointer() { form_.setWindowPointer(WindowPointer::Default); }

void MainWindowOutputFolderView::setOutputFolderText(const QString& text) {
  // Unlike setOutputFolderTextQuietly, no blocker is used here.
  form_.outputFolderField()->setText(text);
}

void MainWindowStartUpView::setCaption() { SetCaption(form_); }
void MainWindowStartUpView::setIcon() { SetWindowIcon(form_); }
void MainWindowStartUpView::applySkinIfPresent() { ApplySkinIfPresent(form_); }
bool MainWindowStartUpView::handCursorFileExists() { return HandCursorFileExists(form_.platform()); }
void MainWindowStartUpView::loadHandCursor() { LoadHandCursor(form_); }
void MainWindowStartUpView::addFileListColumn() { AddFileListColumn(form_); }
void MainWindowStartUpView::setFileListColumnWidth() { SetFileListColumnWidth(form_); }
void MainWindowStartUpView::addOperation(const QString& label) {
  form_.operationSelector()->addItem(label);
}
void MainWindowStartUpView::storeEachOperationChange() { form_.connectOperationStore(); }

int MainWindowStartUpView::operationCount() { return form_.operationSelector()->count(); }
int MainWindowStartUpView::selectedOperation() { return form_.operationSelector()->currentIndex(); }
void MainWindowStartUpView::selectOperationQuietly(int index) {
  // Any handler connected to the selector, including the one storeEachOperationChange adds, stays
  // silent, so a value just read is not stored again.
  const QSignalBlocker quiet(form_.operationSelector());
  form_.operationSelector()->setCurrentIndex(index);
}

bool MainWindowStartUpView::sameChangeForAllFiles() { return form_.sameChangeOption()->isChecked(); }
bool MainWindowStartUpView::askForEachFile() { return form_.eachFileOption()->isChecked(); }
void MainWindowStartUpView::setSameChangeForAllFilesQuietly(bool selected) {
  SetSelectedQuietly(*form_.sameChangeOption(), selected);
}
void MainWindowStartUpView::setAskForEachFileQuietly(bool selected) {
  SetSelectedQuietly(*form_.eachFileOption(), selected);
}

QString MainWindowStartUpView::outputFolderText() { return form_.outputFolderField()->text(); }
void MainWindowStartUpView::setOutputFolderTextQuietly(const QString& text) {
  const QSignalBlocker quiet(form_.outputFolderField());
  form_.outputFolderField()->setText(text);
}

}  // namespace quillorn
