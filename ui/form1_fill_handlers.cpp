// Filling the list: a folder scan, the file dialog, dropped files and the
// sample files.

#include <QDragMoveEvent>
#include <QDropEvent>

#include "ui/form1.h"

namespace quillorn {

void Form1::PushButton1_Click() {}
void Form1::PushButton3_Click() {}
void Form1::PushButton4_Click() {}
void Form1::ListView1_OLEDragOver(QDragMoveEvent*) {}
void Form1::ListView1_OLEDragDrop(QDropEvent*) {}

}  // namespace quillorn
