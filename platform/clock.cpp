#include "platform/clock.h"

#include <QDeadlineTimer>
#include <QTime>

namespace quillorn {

int QtClock::secondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000; }

qint64 QtClock::monotonicMilliseconds() {
  // QDeadlineTimer::current reads the same monotonic clock as QElapsedTimer.
  return QDeadlineTimer::current(Qt::PreciseTimer).deadline();
}

QDateTime QtClock::now() { return QDateTime::currentDateTimeUtc(); }

}  // namespace quillorn
