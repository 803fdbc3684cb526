#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace quillorn {

// Watches for a caught SIGINT, SIGTERM or SIGHUP (platform/interruption.h)
// from the window's event loop, which a signal handler may not touch, and
// calls back once when one arrives. Polled a few times a second: a signal
// is rare, and a pipe written from the handler would buy nothing a person
// could notice.
class InterruptionWatch : public QObject {
 public:
  explicit InterruptionWatch(std::function<void(int signal_number)> on_interruption,
                             QObject* parent = nullptr);

 private:
  void poll();

  std::function<void(int)> onInterruption_;
  QTimer timer_;
};

}  // namespace quillorn
