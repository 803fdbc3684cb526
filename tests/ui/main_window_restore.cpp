/*
 * Each function wraps one restoring step of start-up so a test can apply it to a single main
 * window. It builds a MainWindowStartUpView over the form and passes it, with the platform's
 * settings store, to the matching shell step.
 */
#include "ui/main_window_restore.h"

#include "platform/platform.h"
#include "shell/stored_choices.h"
#include "ui/main_window.h"
#include "ui/main_window_views.h"

namespace quillorn {

void RestoreSelector(MainWindow& form) {
  MainWindowStartUpView window(form);
  RestoreSelectedOperation(form.platform().settings, window);
}

void RestoreSameChangeOption(MainWindow& form) {
  MainWindowStartUpView window(form);
  RestoreSameChangeForAllFiles(form.platform().settings, window);
}

void RestoreAskForEachOption(MainWindow& form) {
  MainWindowStartUpView window(form);
  RestoreAskForEachFile(form.platform().settings, window);
}

void RestoreOutputFolder(MainWindow& form, const QString& default_folder) {
  MainWindowStartUpView window(form);
  // The argument counts differ, so this call goes to the three-argument overload rather than back
  // into this function.
  RestoreOutputFolder(form.platform().settings, window, default_folder);
}

}  // namespace quillorn
