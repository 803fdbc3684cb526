#pragma once

#include <QString>

namespace quillorn {

class Desktop;
class Dialogs;
class EventPump;
class FileSystem;
class SettingsStore;

// The platform services one main window works with. The program hands it the
// real ones; tests hand it doubles.
struct Platform {
  FileSystem& files;
  Dialogs& dialogs;
  EventPump& pump;
  SettingsStore& settings;
  Desktop& desktop;
  // The folder of the program's executable, without a final "/".
  QString programFolder;
};

}  // namespace quillorn
