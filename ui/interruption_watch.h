#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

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

// Closes the window as its close button would, once every modal dialog
// in front of it has been dismissed: a run then ends after the file at hand.
void CloseForInterruption(QWidget& window);

}  // namespace quillorn
