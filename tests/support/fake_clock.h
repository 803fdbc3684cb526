#pragma once

#include "platform/clock.h"

namespace quillorn::testing {

// A clock standing at the time the test sets: midnight and a steady count of
// 0 unless told. The steady count moves only when the test advances it.
class FakeClock : public Clock {
 public:
  int seconds = 0;
  qint64 milliseconds = 0;

  void advance(qint64 by_milliseconds) { milliseconds += by_milliseconds; }

  int secondsSinceMidnight() override { return seconds; }
  qint64 monotonicMilliseconds() override { return milliseconds; }
};

}  // namespace quillorn::testing
