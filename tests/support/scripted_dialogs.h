#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dialogs.h"

namespace quillorn::testing {

// One dialog the program showed, as the double recorded it.
struct ShownDialog {
  enum class Kind { Message, Input, Folder, OpenFiles, Preview } kind;
  QString text;   // message text, input prompt, folder, open-files or preview title
  QString title;  // box title (message, input)
  QString defaultText;  // input default, folder start folder, open-files filter
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
  // A run's final message: its counts line, details and undo button.
  std::optional<RunReportMessage> runReport;
  // A failure box is a warning message with these besides.
  bool failureBox = false;
  QString pathLine;
  bool silenceOffered = false;
};

// Records every dialog and answers each kind from its own queue, in order.
// An input box, a folder picker or a file dialog with no queued answer is
// cancelled; a message box without one answers Ok, or No when it asks Yes
// or No; a failure box without one is closed with its check box clear.
class ScriptedDialogs : public Dialogs {
 public:
  std::vector<ShownDialog> shown;
  std::deque<std::optional<QString>> inputAnswers;
  std::deque<MessageAnswer> messageAnswers;
  std::deque<FailureBoxAnswer> failureAnswers;
  std::deque<QString> folderAnswers;
  std::deque<OpenFilesResult> openFilesAnswers;
  std::deque<RunReportAnswer> runReportAnswers;
  // Runs while a dialog is open, to act in the middle of a run.
  std::function<void(const ShownDialog&)> onShow;
  // What each preview box showed, in order.
  std::vector<PreviewContent> previews;

  MessageAnswer showMessage(const QString& text, const QString& title, MessageButtons buttons,
                            MessageIcon icon) override;
  FailureBoxAnswer showFailure(const QString& text, const QString& title, const QString& path_line,
                               bool offer_silence) override;
  std::optional<QString> askText(const QString& prompt, const QString& title,
                                 const QString& default_text) override;
  QString pickFolder(const QString& title, const QString& start_folder) override;
  OpenFilesResult openFiles(const QString& title, const QString& filter) override;
  // Recorded as a message whose text is the report's text.
  RunReportAnswer showRunReport(const RunReportMessage& message, const QString& title) override;
  void showPreview(const PreviewContent& content) override;

  // The texts of the message boxes shown, in order.
  QStringList messages() const;
  // The prompts of the input boxes shown, in order.
  QStringList prompts() const;
  // The failure boxes shown, in order.
  std::vector<ShownDialog> failureBoxes() const;

 private:
  void record(ShownDialog dialog);
  QStringList textsOf(ShownDialog::Kind kind) const;
};

}  // namespace quillorn::testing
