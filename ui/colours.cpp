#include "ui/colours.h"

#include <QApplication>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>

namespace quillorn {

QColor ButtonFace() { return QApplication::palette().color(QPalette::Button); }

void SetBackground(QWidget* widget, const QColor& colour) {
  // Buttons fill with their button colour by default; the background meant
  // here is the surface behind a control's caption.
  widget->setBackgroundRole(QPalette::Window);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void SetButtonColours(QPushButton* button, const QColor& colour) {
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, colour);
  palette.setColor(QPalette::ButtonText, QApplication::palette().color(QPalette::ButtonText));
  button->setPalette(palette);
}

void SetProgressBarColours(QProgressBar* bar) {
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::ButtonText));
  palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::ButtonText));
  bar->setPalette(palette);
}

}  // namespace quillorn
