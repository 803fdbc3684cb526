#pragma once

#include <QDateTime>

#include "platform/clock.h"

namespace quillorn::testing {

// A clock standing at the time the test sets: midnight and a steady count of
// 0 unless told. The steady count moves only when the test advances it.
class FakeClock : public Clock {
 public:
  int seconds = 0;
  qint64 milliseconds = 0;
  QDateTime date = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);

  void advance(qint64 by_milliseconds) { milliseconds += by_milliseconds; }

  int secondsSinceMidnight() override { return seconds; }
  qint64 monotonicMilliseconds() override { return milliseconds; }
  QDateTime now() override { return date; }
};

}  // namespace quillorn::testing
