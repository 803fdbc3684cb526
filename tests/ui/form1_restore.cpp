/*
 * Applies one stored start-up choice at a time to a main window. Each function wraps the form in a
 * Form1StartUpWindow and passes that window and the form's platform settings to the matching
 * restore routine from shell/stored_choices.h, so tests can exercise each control on its own.
 */
#include "ui/form1_restore.h"

#include "platform/platform.h"
#include "shell/stored_choices.h"
#include "ui/form1.h"
#include "ui/form1_command_windows.h"

namespace quillorn {

void RestoreSelector(Form1& form) {
  Form1StartUpWindow window(form);
  RestoreSelectedOperation(form.platform().settings, window);
}

void RestoreOption1(Form1& form) {
  Form1StartUpWindow window(form);
  RestoreSameChangeForAllFiles(form.platform().settings, window);
}

void RestoreOption2(Form1& form) {
  Form1StartUpWindow window(form);
  RestoreAskForEachFile(form.platform().settings, window);
}

void RestoreOutputFolder(Form1& form, const QString& default_folder) {
  Form1StartUpWindow window(form);
  RestoreOutputFolder(form.platform().settings, window, default_folder);
}

}  // namespace quillorn
