// The stored choices (operation, option pair) and the output folder.

#include "ui/form1.h"

namespace quillorn {

void Form1::PushButton5_Click() {}
void Form1::Combo1_Click() {}
void Form1::Option1_Click() {}
void Form1::Option2_Click() {}
void Form1::Text1_Change() {}
void Form1::Text1_GotFocus() {}

}  // namespace quillorn
