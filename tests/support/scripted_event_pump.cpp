/*
 * Counts each pump call and runs the test's hook, then pumps Qt's events unless the window is
 * closed by then.
 */
#include "tests/support/scripted_event_pump.h"

namespace quillorn::testing {

bool ScriptedEventPump::runPendingEvents() {
  ++calls;
  if (onPump) onPump(calls);
  if (!closed_) (void)real_.runPendingEvents();
  return !closed_;
}

}  // namespace quillorn::testing
