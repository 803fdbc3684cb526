/*
 * Asks for a line of text through the given dialogs and passes back whatever askText returns.
 */
#include "ui/input_box.h"

#include "platform/dialogs.h"
#include "shell/application_title.h"

namespace quillorn {

std::optional<QString> InputBox(Dialogs& dialogs, QWidget* owner, const QString& prompt,
                                const QString& title, const QString& default_text) {
  // An empty title falls back to the application's title.
  return dialogs.askText(owner, prompt, title.isEmpty() ? ApplicationTitle() : title,
                         default_text);
}

}  // namespace quillorn
