// The stored choices (operation, option pair) and the output folder.

#include <QLineEdit>

#include "platform/platform.h"
#include "shell/choose_output_folder_command.h"
#include "shell/stored_choices.h"
#include "ui/form1.h"
#include "ui/form1_command_windows.h"

namespace quillorn {

// "...": chooses the output folder.
void Form1::PushButton5_Click() {
  Form1OutputFolderWindow field(*this);
  ChooseOutputFolderCommand(platform_, field).run();
}

void Form1::Combo1_Click() {
  Form1StartUpWindow window(*this);
  StoreSelectedOperation(platform_.settings, window);
}

void Form1::Option1_Click() {
  Form1StartUpWindow window(*this);
  StoreOptionPair(platform_.settings, window);
}

void Form1::Option2_Click() {
  Form1StartUpWindow window(*this);
  StoreOptionPair(platform_.settings, window);
}

void Form1::Text1_Change() {
  Form1StartUpWindow window(*this);
  StoreOutputFolder(platform_.settings, window);
}

// Typing then replaces the whole folder, however the focus arrived.
void Form1::Text1_GotFocus() { outputFolderField_->selectAll(); }

}  // namespace quillorn
