#pragma once

// A platform for driving the real main window at full speed, as the
// benchmark does: the real file system and Qt event loop, with the doubles
// for everything that would wait for the user or leave a trace outside the
// run.

#include <QString>

#include "platform/event_pump.h"
#include "platform/platform.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/scripted_random.h"

namespace quillorn::testing {

// Dialogs answer from their queues; settings live as long as this object;
// the desktop opens nothing, and its desktop and home folder are the
// program folder, so that the window's default output folder exists; the
// clock stands at midnight and every draw is 0.5, so no web site visit
// happens.
struct RealDiskPlatform {
  explicit RealDiskPlatform(const QString& program_folder);

  ScriptedDialogs dialogs;
  QtEventPump pump;
  MemorySettingsStore settings;
  FakeDesktop desktop;
  FakeClock clock;
  ScriptedRandom random;
  Platform platform;
};

}  // namespace quillorn::testing
