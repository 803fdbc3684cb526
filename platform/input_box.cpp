/*
 * Asks for a line of text through the given Dialogs, putting the application title in place of an
 * empty title.
 */
#include "platform/input_box.h"

#include "platform/dialogs.h"
#include "platform/application_title.h"

namespace quillorn {

std::optional<QString> InputBox(Dialogs& dialogs, const QString& prompt, const QString& title,
                                const QString& default_text) {
  return dialogs.askText(prompt, title.isEmpty() ? ApplicationTitle() : title, default_text);
}

}  // namespace quillorn
