// Start-up of the main window, before it is first shown.

#include <QComboBox>

#include "shell/start_up_sequence.h"
#include "ui/form1.h"
#include "ui/form1_command_windows.h"

namespace quillorn {

void Form1::Form_Load() {
  Form1StartUpWindow window(*this);
  StartUpSequence(window, platform_).run();
}

// Every change of the selected row is stored, made by the user or the
// program.
void Form1::connectOperationStore() {
  connect(operationSelector_, &QComboBox::currentIndexChanged, this, &Form1::Combo1_Click);
}

}  // namespace quillorn
