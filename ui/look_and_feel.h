#pragma once

#include <QString>

namespace quillorn {

class MainWindow;
struct Platform;

// The start-up steps of the window's look and feel, in the order start-up
// runs them. Each throws Failure; none reports anything itself.

// The caption "Quillorn".
void SetCaption(MainWindow& form);

// The application icon.
void SetWindowIcon(MainWindow& form);

// With the skin file beside the program: the window, its frames and option
// buttons take the button-face colour and the file's content becomes the
// window's style sheet. Without it nothing changes. Throws when the file
// cannot be read.
void ApplySkinIfPresent(MainWindow& form);

// Whether the hand cursor file lies beside the program.
bool HandCursorFileExists(const Platform& platform);

// Makes the hand cursor file's picture the window's custom pointer. Throws
// when the file cannot be read or holds no cursor.
void LoadHandCursor(MainWindow& form);

QString SkinFilePath(const Platform& platform);
QString HandCursorFilePath(const Platform& platform);

}  // namespace quillorn
