#pragma once

#include <QString>

#include "platform/dialogs.h"

namespace quillorn {

class BatchTally;

// The texts of the command line that answer the run's prompts.
struct PromptAnswers {
  QString text;         // "Enter text to add: ", "Enter x: "
  QString find;         // "Enter y: ", the search text of find and replace
  QString replaceWith;  // the replacement of find and replace
};

// The dialogs of a batch run without a window: each prompt is answered from
// the command line, each failure report goes to the tally as one line, and
// every other message (the run's last one) is left unsaid. Nothing is ever
// picked or opened.
class ConsoleDialogs : public Dialogs {
 public:
  ConsoleDialogs(BatchTally& tally, PromptAnswers answers);

  MessageAnswer showMessage(const QString& text, const QString& title, MessageButtons buttons,
                            MessageIcon icon) override;
  // A prompt the command line has no answer for is cancelled.
  std::optional<QString> askText(const QString& prompt, const QString& title,
                                 const QString& default_text) override;
  QString pickFolder(const QString& title, const QString& start_folder) override;
  OpenFilesResult openFiles(const QString& title, const QString& filter) override;

 private:
  BatchTally& tally_;
  PromptAnswers answers_;
};

}  // namespace quillorn
