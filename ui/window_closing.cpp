/*
 * Closes modal dialogs, the active one first, stopping if one refuses, then closes the window.
 */
#include "ui/window_closing.h"

#include <QApplication>
#include <QWidget>

namespace quillorn {

void CloseDialogsInFront() {
  while (QWidget* modal = QApplication::activeModalWidget()) {
    if (!modal->close()) break;
  }
}

void CloseWithDialogsInFront(QWidget& window) {
  CloseDialogsInFront();
  window.close();
}

}  // namespace quillorn
