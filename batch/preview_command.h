#pragma once

#include <QString>

namespace quillorn {

class BatchWindow;
class Dialogs;
class FileSystem;

// True when the window's selector names an operation a preview can show;
// not on a separator, nor with nothing selected.
bool CanPreview(BatchWindow& window);

// "Preview Result…" on one row of the file list: asks the operation's texts
// as a run asks them for that row (the same prompts, with the row's own
// "File N. " when the window asks for each file), then shows the file's
// text before and after the operation side by side. Nothing is written. A
// cancelled or blank answer shows nothing; a source that cannot be read is
// told in a plain message naming it.
class PreviewCommand {
 public:
  PreviewCommand(BatchWindow& window, FileSystem& files, Dialogs& dialogs)
      : window_(window), files_(files), dialogs_(dialogs) {}

  // row counts from 1; a row no longer in the list shows nothing.
  void run(int row);

 private:
  BatchWindow& window_;
  FileSystem& files_;
  Dialogs& dialogs_;
};

}  // namespace quillorn
