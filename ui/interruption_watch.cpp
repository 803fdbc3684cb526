/*
 * Runs a 200 ms timer from construction; the first poll that reads a nonzero signal number stops
 * the timer and passes that number on.
 */
#include "ui/interruption_watch.h"

#include "platform/interruption.h"

namespace quillorn {
namespace {

constexpr int kPollMilliseconds = 200;

}  // namespace

InterruptionWatch::InterruptionWatch(std::function<void(int)> on_interruption, QObject* parent)
    : QObject(parent), onInterruption_(std::move(on_interruption)) {
  connect(&timer_, &QTimer::timeout, this, &InterruptionWatch::poll);
  timer_.start(kPollMilliseconds);
}

void InterruptionWatch::poll() {
  const int signal_number = InterruptionSignal();
  if (signal_number == 0) return;
  // Stopped before the callback, so a nested event loop inside it cannot poll again.
  timer_.stop();
  onInterruption_(signal_number);
}

}  // namespace quillorn
