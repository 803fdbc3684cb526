#pragma once

#include <functional>

#include "platform/event_pump.h"

namespace quillorn::testing {

// Runs Qt's pending events like the real pump, counts the calls and can run
// a test's action at a chosen call (to change the window mid-run, or close
// it).
class ScriptedEventPump : public EventPump {
 public:
  int calls = 0;
  std::function<void(int call)> onPump;

  bool runPendingEvents() override;
  void markWindowClosed() override { closed_ = true; }
  bool windowClosed() const override { return closed_; }

 private:
  QtEventPump real_;
  bool closed_ = false;
};

}  // namespace quillorn::testing
