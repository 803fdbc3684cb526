#pragma once

#include <QtGlobal>

namespace quillorn {

// Lets pending window events run in the middle of a long task, and tells the
// task whether the main window was closed meanwhile: a task must then return
// at once, touching no widget.
class EventPump {
 public:
  virtual ~EventPump() = default;

  // Runs pending events; false once the main window has been closed.
  [[nodiscard]] virtual bool runPendingEvents() = 0;

  // Called when the main window closes.
  virtual void markWindowClosed() = 0;
  virtual bool windowClosed() const = 0;
};

// The Qt event loop of a program without a window: a caught interruption
// (platform/interruption.h) counts as the window closing, so a run ends
// after the file at hand. With no window, nothing waits on the loop from
// one file to the next: it runs at most every few milliseconds, not for
// every file.
class TerminalEventPump : public EventPump {
 public:
  bool runPendingEvents() override;
  void markWindowClosed() override { closed_ = true; }
  bool windowClosed() const override;

 private:
  bool closed_ = false;
  qint64 lastRunMs_ = -1;
};

// The Qt event loop.
class QtEventPump : public EventPump {
 public:
  bool runPendingEvents() override;
  void markWindowClosed() override { closed_ = true; }
  bool windowClosed() const override { return closed_; }

 private:
  bool closed_ = false;
};

}  // namespace quillorn
