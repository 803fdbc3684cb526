/*
 * Two event pumps: the Qt one runs events on each call until marked closed; the terminal one also
 * treats a caught interruption as closing and runs events at most every 20 ms.
 */
#include "platform/event_pump.h"

#include <QCoreApplication>
#include <chrono>

#include "platform/interruption.h"

namespace quillorn {

bool QtEventPump::runPendingEvents() {
  if (!closed_) QCoreApplication::processEvents();
  return !closed_;
}

namespace {

// Read without a system call (the clock lives in the vDSO).
qint64 MonotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

constexpr qint64 kTerminalEventInterval = 20;

}  // namespace

bool TerminalEventPump::runPendingEvents() {
  const qint64 now = MonotonicMs();
  // A lastRunMs_ of -1 makes the first call run events; with calls at 100 ms and 115 ms, only the
  // one at 100 runs them.
  if (!windowClosed() && (lastRunMs_ < 0 || now - lastRunMs_ >= kTerminalEventInterval)) {
    QCoreApplication::processEvents();
    lastRunMs_ = now;
  }
  return !windowClosed();
}

bool TerminalEventPump::windowClosed() const { return closed_ || InterruptionSignal() != 0; }

}  // namespace quillorn
