#pragma once

class QWidget;

namespace quillorn {

// Qt announces a plain top-level widget as a "filler", a mere area; a
// screen reader then never says that a window of the program has opened.
// From this call on, window is announced as a frame (Qt's role Window),
// named by its caption, as any application's main window is.
void AnnounceAsFrame(QWidget& window);

}  // namespace quillorn
