/*
 * Answers the dialogs of a windowless run without asking anyone. Prompts are answered from the
 * command-line values. Warnings are handed to the tally. Pickers return nothing.
 */
#include "shell/console_dialogs.h"

#include "shell/batch_tally.h"
#include "text_ops/catalogue.h"

namespace quillorn {

ConsoleDialogs::ConsoleDialogs(BatchTally& tally, PromptAnswers answers)
    : tally_(tally), answers_(std::move(answers)) {}

// Only the failure report carries the warning icon.
MessageAnswer ConsoleDialogs::showMessage(const QString& text, const QString& /*title*/,
                                          MessageButtons buttons, MessageIcon icon) {
  if (icon == MessageIcon::Warning) tally_.reportFailure(text);
  // A yes/no question always gets No, so the offer to open the sample folder is declined.
  return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

std::optional<QString> ConsoleDialogs::askText(const QString& prompt, const QString& /*title*/,
                                               const QString& /*default_text*/) {
  // Two different prompts share one answer.
  if (prompt == prompt::kTextToAdd || prompt == prompt::kX) return answers_.text;
  if (prompt == prompt::kY || prompt == prompt::kSearchText) return answers_.find;
  if (prompt == prompt::kReplacementText) return answers_.replaceWith;
  return std::nullopt;
}

QString ConsoleDialogs::pickFolder(const QString& /*title*/, const QString& /*start_folder*/) {
  // The output folder command treats this empty text as a cancelled picker.
  return QString();
}

OpenFilesResult ConsoleDialogs::openFiles(const QString& /*title*/, const QString& /*filter*/) {
  return {};
}

}  // namespace quillorn
