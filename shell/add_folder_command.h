#pragma once

#include "platform/error_report.h"

namespace quillorn {

class FileListModel;
struct Platform;

// The window's pointer, as a long command shows it.
class BusyPointerWindow {
 public:
  virtual ~BusyPointerWindow() = default;
  virtual void showBusyPointer() = 0;
  virtual void showDefaultPointer() = 0;
};

// "Add All File(s) In Folder": asks for an extension (the last one given
// is offered) and a folder (starting at the last one chosen), then lists
// every file of that folder's tree whose name ends in the extension, with
// the busy pointer shown. Stops quietly on a cancelled prompt or picker.
class AddFolderCommand {
 public:
  AddFolderCommand(Platform& platform, FileListModel& list, BusyPointerWindow& window);

  // Returns at once, touching no widget, when the window is closed meanwhile.
  void run();

 private:
  QString askExtension();
  QString pickFolder();

  Platform& platform_;
  FileListModel& list_;
  BusyPointerWindow& window_;
  ErrorBox errors_;
  ReportingProcedure procedure_;
};

// The prompt of the extension box.
inline const QString kExtensionPrompt = QStringLiteral(
    "Enter file extension to load:\r\r"
    "(* for all files, txt for all txt files, doc for all doc files, etc.)");

}  // namespace quillorn
