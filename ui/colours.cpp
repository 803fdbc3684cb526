#include "ui/colours.h"

#include <QApplication>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>

namespace quillorn {

QColor DesignedBackground() { return QColor(Qt::white); }
QColor DesignedText() { return QColor(Qt::black); }

QColor ButtonFace() { return QApplication::palette().color(QPalette::Button); }

QColor TextColourOn(const QColor& colour) {
  if (colour == DesignedBackground()) return DesignedText();
  return QApplication::palette().color(QPalette::ButtonText);
}

void SetBackground(QWidget* widget, const QColor& colour) {
  // Buttons fill with their button colour by default; the background meant
  // here is the surface behind a control's caption.
  widget->setBackgroundRole(QPalette::Window);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  // Only the caption role: Text belongs with Base, the field colour of the
  // text field and the list, which keep the desktop's pair.
  palette.setColor(QPalette::WindowText, TextColourOn(colour));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void SetButtonColours(QPushButton* button, const QColor& colour) {
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, colour);
  palette.setColor(QPalette::ButtonText, TextColourOn(colour));
  button->setPalette(palette);
}

void SetProgressBarColours(QProgressBar* bar) {
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Base, DesignedBackground());
  palette.setColor(QPalette::Window, DesignedBackground());
  palette.setColor(QPalette::Text, DesignedText());
  palette.setColor(QPalette::WindowText, DesignedText());
  bar->setPalette(palette);
}

}  // namespace quillorn
