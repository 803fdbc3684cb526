#pragma once

class QWidget;

namespace quillorn {

// Gives the main window's controls that show no caption of their own, or a
// caption that says nothing out of sight ("..."), the names that screen
// readers announce: the file list "Text File(s)", the progress bar
// "Progress", the "..." button "Choose output folder", and the operation
// selector the title of its frame, which otherwise would be announced by its
// current entry. The window itself is announced as a frame, and the file
// list's instructions (its tool tip) are its description. Controls are found
// by their object names; one that is missing is left out.
void SetAccessibleNames(QWidget& window);

}  // namespace quillorn
