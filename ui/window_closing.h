#pragma once

class QWidget;

namespace quillorn {

// Closes every modal dialog in front of the window, as its Cancel or OK
// would: a prompt closed this way counts as cancelled, a message as read.
void CloseDialogsInFront();

// Closes the window as its close button would, once every modal dialog in
// front of it has been closed: a run then ends after the file at hand.
void CloseWithDialogsInFront(QWidget& window);

}  // namespace quillorn
