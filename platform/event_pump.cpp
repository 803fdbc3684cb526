#include "platform/event_pump.h"

#include <QCoreApplication>

#include "platform/interruption.h"

namespace quillorn {

bool QtEventPump::runPendingEvents() {
  if (!closed_) QCoreApplication::processEvents();
  return !closed_;
}

bool TerminalEventPump::runPendingEvents() {
  if (!windowClosed()) QCoreApplication::processEvents();
  return !windowClosed();
}

bool TerminalEventPump::windowClosed() const { return closed_ || InterruptionSignal() != 0; }

}  // namespace quillorn
