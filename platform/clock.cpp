#include "platform/clock.h"

#include <QTime>

namespace quillorn {

int QtClock::secondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000; }

}  // namespace quillorn
