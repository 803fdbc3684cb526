#pragma once

#include "platform/dialogs.h"

class QWidget;

namespace quillorn {

// The dialogs as Qt shows them: message box, input dialog and Qt's own file
// dialog (the same on every desktop, whatever its platform theme). All are
// modal; texts are shown as plain text. Each box is centred on the owner
// window once the program has one.
class QtDialogs : public Dialogs {
 public:
  void setOwner(QWidget* owner) { owner_ = owner; }

  MessageAnswer showMessage(const QString& text, const QString& title,
                            MessageButtons buttons, MessageIcon icon) override;
  FailureBoxAnswer showFailure(const QString& text, const QString& title, const QString& path_line,
                               bool offer_silence) override;
  std::optional<QString> askText(const QString& prompt, const QString& title,
                                 const QString& default_text) override;
  QString pickFolder(const QString& title, const QString& start_folder) override;
  OpenFilesResult openFiles(const QString& title, const QString& filter) override;
  RunReportAnswer showRunReport(const RunReportMessage& message, const QString& title) override;
  void showPreview(const PreviewContent& content) override;

 private:
  QWidget* owner_ = nullptr;
};

// Text as a box shows it: CR LF and a lone CR become line breaks (Qt would
// draw a lone CR as a blank). The caller's text keeps its characters.
QString WithDisplayLineBreaks(const QString& text);

// The caption of the failure box's check box.
extern const QString kSilenceRestCaption;

// A chosen folder's path as callers expect it: without a final "/", except
// the root "/".
QString FolderResult(const QString& path);

}  // namespace quillorn
