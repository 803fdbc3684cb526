#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <memory>

namespace quillorn::bench {

// The X server the window cases show their window on, and for the cases
// with the accessibility bridge a private session bus with AT-SPI and a
// listener that, like a screen reader, registers for every object event and
// writes the moment of each one it receives to a log.
class DisplaySession {
 public:
  // Names the X server QUILLORN_BENCH_DISPLAY gives, or starts a private
  // Xvfb.
  explicit DisplaySession(const QString& work);
  ~DisplaySession();
  DisplaySession(const DisplaySession&) = delete;
  DisplaySession& operator=(const DisplaySession&) = delete;

  // The environment of a child that runs the window cases on xcb, with the
  // accessibility bridge on or off.
  QProcessEnvironment environmentFor(bool accessibility);

  QString display() const { return display_; }
  // One line per event the listener received: monotonic seconds, type.
  QString eventLog() const { return eventLog_; }

 private:
  void startAccessibility();

  QString work_;
  QString display_;
  QString busAddress_;
  QString eventLog_;
  std::unique_ptr<QProcess> xvfb_;
  std::unique_ptr<QProcess> bus_;
  std::unique_ptr<QProcess> listener_;
};

// How many events of the log fall between two monotonic moments.
int EventsBetween(const QString& log, double from_seconds, double to_seconds);

}  // namespace quillorn::bench
