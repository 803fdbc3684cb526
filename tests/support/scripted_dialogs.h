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
};

// Records every dialog and answers each kind from its own queue, in order.
// An input box, a folder picker or a file dialog with no queued answer is
// cancelled; a message box without one answers Ok, or No when it asks Yes
// or No.
class ScriptedDialogs : public Dialogs {
 public:
  std::vector<ShownDialog> shown;
  std::deque<std::optional<QString>> inputAnswers;
  std::deque<MessageAnswer> messageAnswers;
  std::deque<QString> folderAnswers;
  std::deque<OpenFilesResult> openFilesAnswers;
  // Runs while a dialog is open, to act in the middle of a run.
  std::function<void(const ShownDialog&)> onShow;
  // What each preview box showed, in order.
  std::vector<PreviewContent> previews;

  MessageAnswer showMessage(const QString& text, const QString& title, MessageButtons buttons,
                            MessageIcon icon) override;
  std::optional<QString> askText(const QString& prompt, const QString& title,
                                 const QString& default_text) override;
  QString pickFolder(const QString& title, const QString& start_folder) override;
  OpenFilesResult openFiles(const QString& title, const QString& filter) override;
  void showPreview(const PreviewContent& content) override;

  // The texts of the message boxes shown, in order.
  QStringList messages() const;
  // The prompts of the input boxes shown, in order.
  QStringList prompts() const;

 private:
  void record(ShownDialog dialog);
  QStringList textsOf(ShownDialog::Kind kind) const;
};

}  // namespace quillorn::testing
