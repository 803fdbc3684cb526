#pragma once

#include <QDateTime>

#include <QtGlobal>

namespace quillorn {

// The time, as the program reads it: the time of day, and a steady count
// for measuring intervals.
class Clock {
 public:
  virtual ~Clock() = default;

  // Seconds since midnight, local time.
  virtual int secondsSinceMidnight() = 0;

  // Milliseconds since some fixed moment; never goes back, whatever the
  // user does to the time of day.
  virtual qint64 monotonicMilliseconds() = 0;
  // The date and time now, for records that say when something happened.
  virtual QDateTime now() = 0;
};

// The system's clocks, through Qt.
class QtClock : public Clock {
 public:
  int secondsSinceMidnight() override;
  qint64 monotonicMilliseconds() override;
  QDateTime now() override;
};

}  // namespace quillorn
