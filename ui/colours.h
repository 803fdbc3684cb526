#pragma once

#include <QColor>

class QProgressBar;
class QPushButton;
class QWidget;

namespace quillorn {

// The platform's button-face colour, which the skin gives the window, its
// frames and its option buttons.
QColor ButtonFace();

// Fills the widget's background with colour.
void SetBackground(QWidget* widget, const QColor& colour);

// A push button's face in colour, its caption in the platform's button-text
// colour.
void SetButtonColours(QPushButton* button, const QColor& colour);

// White behind the bar, the text in the platform's button-text colour.
void SetProgressBarColours(QProgressBar* bar);

}  // namespace quillorn
