#pragma once

namespace quillorn {

// The time of day, as the program reads it.
class Clock {
 public:
  virtual ~Clock() = default;

  // Seconds since midnight, local time.
  virtual int secondsSinceMidnight() = 0;
};

// The system's local time, through Qt.
class QtClock : public Clock {
 public:
  int secondsSinceMidnight() override;
};

}  // namespace quillorn
