#pragma once

class QPalette;
class QStyle;
class QWidget;

namespace quillorn {

// The window's own look, the same on every desktop: white surfaces and
// fields with black text, and a style that paints with exactly those
// colours. A desktop's style may draw with colours of its own (a dark theme
// paints button faces dark whatever the palette says), so the window's
// controls are given one style that honours the palette; dialogs, menus and
// tool tips are windows of their own and keep the desktop's style and
// palette.
QPalette DesignedPalette();

// The style the window's controls paint with, one for the whole program.
QStyle* DesignedStyle();

// Gives window and every control in it (not the windows it owns, but the
// drop-down lists of its combo boxes, which belong to those controls) the
// designed palette and style. Runs once the controls exist; controls made
// later take the palette but not the style.
void UseDesignedLook(QWidget& window);

}  // namespace quillorn
