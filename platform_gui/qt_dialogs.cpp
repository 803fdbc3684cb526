/*
 * Shows the program's messages, prompts, pickers and previews with Qt's message box, input dialog,
 * file dialog and the preview dialog, each run application-modal with exec over the owner window.
 * Texts pass through WithDisplayLineBreaks and are set as plain text, and labels the boxes create
 * themselves are forced to plain text too. Qt's results are mapped back to the program's answer
 * types: standard buttons through AnswerOf, the run report by comparing the clicked button with
 * the buttons it added, the failure box by its check box.
 */
#include "platform_gui/qt_dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "platform_gui/preview_dialog.h"

namespace quillorn {
namespace {

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
  // Anything but YesNo shows a lone OK button.
  return buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                          : QMessageBox::StandardButtons(QMessageBox::Ok);
}

MessageAnswer AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    // Any other result maps to Ok.
    default: return MessageAnswer::Ok;
  }
}

// Prompts are plain text: a "<" in a file name must not turn into markup.
void ShowLabelsAsPlainText(QWidget& dialog) {
  for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

const QString kShowDetails = QStringLiteral("Show Details…");
const QString kHideDetails = QStringLiteral("Hide Details…");

// The box's own button that shows the detailed text, captioned as the
// program's other texts are. Qt sets its caption again on every click, so
// the caption follows each click.
void CaptionDetailsButton(QMessageBox& box) {
  for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
    // The button is found by the start of the caption Qt gives it.
    if (!button->text().startsWith(QStringLiteral("Show Details"))) continue;
    button->setText(kShowDetails);
    // Connected after Qt's own handler, this runs once Qt has set its caption and replaces it with
    // the matching program caption.
    QObject::connect(button, &QAbstractButton::clicked, button, [button] {
      button->setText(button->text().startsWith(QStringLiteral("Hide")) ? kHideDetails : kShowDetails);
    });
  }
}

}  // namespace

const QString kSilenceRestCaption = QStringLiteral("Don't show more errors in this run");

QString WithDisplayLineBreaks(const QString& text) {
  QString shown = text;
  // CR LF goes first so a pair becomes one break: "a\r\nb" gives "a\nb", not "a\n\nb".
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(u'\r', u'\n');
  return shown;
}

QString FolderResult(const QString& path) {
  // Final slashes go but one character stays: "/data//" gives "/data", and "/" stays "/".
  QString result = path;
  while (result.size() > 1 && result.endsWith(u'/')) result.chop(1);
  return result;
}

MessageAnswer QtDialogs::showMessage(const QString& text, const QString& title,
                                     MessageButtons buttons, MessageIcon icon) {
  // Only Warning gets an icon; any other MessageIcon shows none.
  QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                  title, WithDisplayLineBreaks(text), ButtonsOf(buttons), owner_);
  box.setTextFormat(Qt::PlainText);
  // Application-modal blocks every window of the program, not just the owner.
  box.setWindowModality(Qt::ApplicationModal);
  return AnswerOf(box.exec());
}

RunReportAnswer QtDialogs::showRunReport(const RunReportMessage& message, const QString& title) {
  QMessageBox box(QMessageBox::NoIcon, title, WithDisplayLineBreaks(message.text), QMessageBox::Ok,
                  owner_);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  // The counts show as the informative text below the report.
  box.setInformativeText(message.counts);
  // Any button closes the box; clickedButton tells afterwards which one it was.
  QPushButton* open_folder = box.addButton(QStringLiteral("Open Output Folder"), QMessageBox::ActionRole);
  QPushButton* undo =
      message.undoable ? box.addButton(QStringLiteral("Undo Run"), QMessageBox::ActionRole) : nullptr;
  if (!message.details.isEmpty()) {
    box.setDetailedText(message.details);
    CaptionDetailsButton(box);
  }
  // Return still closes the box as it always did.
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  // Called after setInformativeText, which creates the label this must reach.
  ShowLabelsAsPlainText(box);
  box.exec();
  if (box.clickedButton() == open_folder) return RunReportAnswer::OpenOutputFolder;
  // The null test keeps a null clickedButton from matching an absent Undo button.
  if (undo && box.clickedButton() == undo) return RunReportAnswer::UndoRun;
  return RunReportAnswer::Ok;
}

// The path goes in the informative text, which shows below the report
// without a click: the report's own text stays exactly as it is.
FailureBoxAnswer QtDialogs::showFailure(const QString& text, const QString& title,
                                        const QString& path_line, bool offer_silence) {
  QMessageBox box(QMessageBox::Warning, title, WithDisplayLineBreaks(text), QMessageBox::Ok,
                  owner_);
  box.setTextFormat(Qt::PlainText);
  box.setInformativeText(path_line);
  // Parented to the box, which deletes it; offered only when asked for.
  auto* silence = offer_silence ? new QCheckBox(kSilenceRestCaption, &box) : nullptr;
  if (silence) box.setCheckBox(silence);
  ShowLabelsAsPlainText(box);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  // True only when the box was offered and ticked; OK is the box's one button, so which button
  // closed it needs no reading.
  return {silence && silence->isChecked()};
}

std::optional<QString> QtDialogs::askText(const QString& prompt,
                                          const QString& title, const QString& default_text) {
  QInputDialog dialog(owner_);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(title);
  dialog.setLabelText(WithDisplayLineBreaks(prompt));
  dialog.setTextValue(default_text);
  dialog.setWindowModality(Qt::ApplicationModal);
  // Comes after setLabelText so the label it reaches holds the prompt.
  ShowLabelsAsPlainText(dialog);
  // Cancel or closing gives no value, which callers can tell apart from an accepted empty text.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

QString QtDialogs::pickFolder(const QString& title, const QString& start_folder) {
  QFileDialog dialog(owner_, title);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setWindowModality(Qt::ApplicationModal);
  // An empty or non-directory start folder is passed over, leaving the dialog's own start.
  if (!start_folder.isEmpty() && QFileInfo(start_folder).isDir())
    dialog.setDirectory(QDir(start_folder).absolutePath());
  // Accepted with nothing selected counts as cancelled: both give the empty text.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  // Only the first selection is used, with its final slashes trimmed.
  return FolderResult(dialog.selectedFiles().constFirst());
}

OpenFilesResult QtDialogs::openFiles(const QString& title,
                                     const QString& filter) {
  QFileDialog dialog(owner_, title, QString(), filter);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setWindowModality(Qt::ApplicationModal);
  // On Cancel a default OpenFilesResult goes back.
  if (dialog.exec() != QDialog::Accepted) return {};
  return {dialog.selectedFiles()};
}

void QtDialogs::showPreview(const PreviewContent& content) {
  // Parented to the owner, which it opens over.
  PreviewDialog dialog(content, owner_);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.exec();
}

}  // namespace quillorn
