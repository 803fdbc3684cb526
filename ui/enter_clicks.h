#pragma once

class QAbstractButton;

namespace quillorn {

// Return or Enter pressed on the focused button clicks it, as Space does.
// Qt gives this only to buttons in dialogs; a user of the main window
// expects it there too.
void ClickOnEnter(QAbstractButton& button);

}  // namespace quillorn
