#pragma once

#include <QString>
#include <optional>

namespace quillorn {

class Dialogs;

// Asks the user for one line of text in a modal box. Returns the text exactly
// as typed (possibly empty), or nothing when the user cancelled or closed the
// box. Without a title of its own the box shows the application title. A CR
// in the prompt starts a new line.
std::optional<QString> InputBox(Dialogs& dialogs, const QString& prompt, const QString& title = {},
                                const QString& default_text = {});

}  // namespace quillorn
