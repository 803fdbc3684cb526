#pragma once

#include "platform/clock.h"

namespace quillorn::testing {

// A clock standing at the time the test sets; midnight unless told.
class FakeClock : public Clock {
 public:
  int seconds = 0;

  int secondsSinceMidnight() override { return seconds; }
};

}  // namespace quillorn::testing
