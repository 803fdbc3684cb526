#pragma once

#include <QString>

#include "shell/choices_window.h"

namespace quillorn {

// The main window as its start-up sequence sets it up. Each call may throw
// Failure; the sequence reports it and goes on.
class StartUpWindow : public ChoicesWindow {
 public:
  // The caption and the application icon.
  virtual void setCaption() = 0;
  virtual void setIcon() = 0;
  // With the skin file beside the program, the window takes its look.
  virtual void applySkinIfPresent() = 0;
  // The hand pointer file beside the program, and making it the window's
  // custom pointer.
  virtual bool handCursorFileExists() = 0;
  virtual void loadHandCursor() = 0;
  // The file list's one column and its width.
  virtual void addFileListColumn() = 0;
  virtual void setFileListColumnWidth() = 0;
  // Appends one entry to the operation selector.
  virtual void addOperation(const QString& label) = 0;
  // From now on every change of the selector's row is stored.
  virtual void storeEachOperationChange() = 0;
};

}  // namespace quillorn
