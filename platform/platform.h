#pragma once

#include <QString>

namespace quillorn {

class Clock;
class Desktop;
class Dialogs;
class EventPump;
class FileSystem;
class RandomSource;
class SettingsStore;

// The platform services one main window works with. The program hands it the
// real ones; tests hand it doubles.
struct Platform {
  FileSystem& files;
  Dialogs& dialogs;
  EventPump& pump;
  SettingsStore& settings;
  Desktop& desktop;
  Clock& clock;
  RandomSource& random;
  // The folder of the program's executable, without a final "/".
  QString programFolder;
};

}  // namespace quillorn
