#pragma once

// The doubles of the platform services, and a Platform made of them for
// tests.

#include <QTemporaryDir>

#include "platform/platform.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/scripted_event_pump.h"
#include "tests/support/scripted_file_system.h"
#include "tests/support/scripted_random.h"

namespace quillorn::testing {

// Every service a double, on the real disk, with a temporary program folder
// and a temporary home folder (the default output folder, as no desktop
// folder is set).
struct TestPlatform {
  ScriptedFileSystem files;
  ScriptedDialogs dialogs;
  ScriptedEventPump pump;
  MemorySettingsStore settings;
  FakeDesktop desktop;
  FakeClock clock;
  ScriptedRandom random;
  QTemporaryDir programFolder;
  QTemporaryDir homeFolder;
  Platform platform{files, dialogs, pump, settings, desktop, clock, random, programFolder.path()};

  TestPlatform() { desktop.home = homeFolder.path(); }
};

}  // namespace quillorn::testing
