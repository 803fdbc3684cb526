#pragma once

#include <QColor>

class QProgressBar;
class QPushButton;
class QWidget;

namespace quillorn {

// The window's own surfaces are white and their captions black, as designed,
// whatever colours the desktop's palette holds: a dark desktop palette would
// otherwise put its light text on the designed white. Controls that paint
// their own field (the file list, the text field, the combo box) and every
// dialog keep the desktop's palette.
QColor DesignedBackground();
QColor DesignedText();

// The platform's button-face colour, which the skin gives the window, its
// frames and its option buttons.
QColor ButtonFace();

// The colour of text painted on colour: the designed black on the designed
// white, the platform's button-text colour on any other (the button face).
QColor TextColourOn(const QColor& colour);

// Fills the widget's background with colour and paints its captions in
// TextColourOn(colour); the children that take their caption colour from
// their parent (frame titles, option labels) follow.
void SetBackground(QWidget* widget, const QColor& colour);

// A push button's face in colour, its caption in TextColourOn(colour).
void SetButtonColours(QPushButton* button, const QColor& colour);

// The designed white behind the bar and the designed black for its text.
void SetProgressBarColours(QProgressBar* bar);

}  // namespace quillorn
