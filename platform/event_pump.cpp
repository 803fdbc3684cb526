#include "platform/event_pump.h"

#include <QCoreApplication>

namespace quillorn {

bool QtEventPump::runPendingEvents() {
  if (!closed_) QCoreApplication::processEvents();
  return !closed_;
}

}  // namespace quillorn
