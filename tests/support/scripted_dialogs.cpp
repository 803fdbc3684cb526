/*
 * Records every dialog call first, running onShow on the record, then answers it from the front of
 * that kind's queue. When the queue is empty, it falls back to a fixed default. The queries read
 * the record list back by kind or by the failure flag, so a test can check what was shown and in
 * what order.
 */
#include "tests/support/scripted_dialogs.h"

#include <utility>

namespace quillorn::testing {
namespace {

// Pops the front of a queue, or gives nothing when the queue is empty, so each caller supplies its
// own default through value_or.
template <class T>
std::optional<T> Take(std::deque<T>& queue) {
  if (queue.empty()) return std::nullopt;
  T value = std::move(queue.front());
  queue.pop_front();
  return value;
}

}  // namespace

MessageAnswer ScriptedDialogs::showMessage(const QString& text, const QString& title,
                                           MessageButtons buttons, MessageIcon icon) {
  record({ShownDialog::Kind::Message, text, title, {}, buttons, icon});
  // A Yes/No box with no queued answer says No; every other button set says Ok.
  const MessageAnswer otherwise =
      buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  return Take(messageAnswers).value_or(otherwise);
}

FailureBoxAnswer ScriptedDialogs::showFailure(const QString& text, const QString& title,
                                              const QString& path_line, bool offer_silence) {
  // A failure box is recorded as a warning message carrying the extra fields, so messages() lists
  // its text too.
  ShownDialog box{ShownDialog::Kind::Message, text, title, {}, MessageButtons::Ok,
                  MessageIcon::Warning};
  box.failureBox = true;
  box.pathLine = path_line;
  box.silenceOffered = offer_silence;
  record(std::move(box));
  // Without its check box a box cannot be ticked.
  FailureBoxAnswer answer = Take(failureAnswers).value_or(FailureBoxAnswer{});
  answer.silenceRest = answer.silenceRest && offer_silence;
  return answer;
}

std::optional<QString> ScriptedDialogs::askText(const QString& prompt, const QString& title,
                                                const QString& default_text) {
  record({ShownDialog::Kind::Input, prompt, title, default_text});
  // The queue holds optionals, so a queued nullopt cancels the box just as an empty queue does.
  return Take(inputAnswers).value_or(std::nullopt);
}

QString ScriptedDialogs::pickFolder(const QString& title, const QString& start_folder) {
  record({ShownDialog::Kind::Folder, title, {}, start_folder});
  return Take(folderAnswers).value_or(QString());
}

OpenFilesResult ScriptedDialogs::openFiles(const QString& title, const QString& filter) {
  record({ShownDialog::Kind::OpenFiles, title, {}, filter});
  return Take(openFilesAnswers).value_or(OpenFilesResult{});
}

RunReportAnswer ScriptedDialogs::showRunReport(const RunReportMessage& message,
                                               const QString& title) {
  ShownDialog dialog{ShownDialog::Kind::Message, message.text, title};
  dialog.runReport = message;
  record(std::move(dialog));
  return Take(runReportAnswers).value_or(RunReportAnswer::Ok);
}

void ScriptedDialogs::showPreview(const PreviewContent& content) {
  // The whole content is kept in previews, while the record keeps only its title.
  previews.push_back(content);
  record({ShownDialog::Kind::Preview, content.title, {}, {}});
}

QStringList ScriptedDialogs::messages() const { return textsOf(ShownDialog::Kind::Message); }

QStringList ScriptedDialogs::prompts() const { return textsOf(ShownDialog::Kind::Input); }

std::vector<ShownDialog> ScriptedDialogs::failureBoxes() const {
  std::vector<ShownDialog> boxes;
  for (const ShownDialog& dialog : shown)
    if (dialog.failureBox) boxes.push_back(dialog);
  return boxes;
}

void ScriptedDialogs::record(ShownDialog dialog) {
  shown.push_back(std::move(dialog));
  // onShow sees the record already in shown, and every caller takes its answer only after record
  // returns, so an answer the hook queues is used for this very dialog.
  if (onShow) onShow(shown.back());
}

QStringList ScriptedDialogs::textsOf(ShownDialog::Kind kind) const {
  QStringList texts;
  for (const ShownDialog& dialog : shown)
    if (dialog.kind == kind) texts << dialog.text;
  return texts;
}

}  // namespace quillorn::testing
