#pragma once

#include <QString>
#include <optional>

namespace quillorn {

class Clock;

// Where coalesced progress is finally shown: the widgets themselves.
class ProgressScreen {
 public:
  virtual ~ProgressScreen() = default;

  virtual void showPointer(bool busy) = 0;
  virtual void showValue(double percent) = 0;
  virtual void showText(const QString& text) = 0;
};

// Keeps a run's latest progress (pointer, value, text) and puts it on the
// screen at display speed rather than per file: the changes wait until
// showIfDue() finds a frame passed since the last showing (or no showing
// yet), or until showNow(). A run over thousands of small files thus paints
// and tells assistive technology about some thirty states a second instead
// of several per file, while a file that takes a frame or longer is shown
// as it starts.
class ProgressCoalescer {
 public:
  // About 30 showings a second.
  static constexpr qint64 kFrameMilliseconds = 33;

  ProgressCoalescer(Clock& clock, ProgressScreen& screen) : clock_(clock), screen_(screen) {}

  void setPointer(bool busy);
  void setValue(double percent);
  void setText(const QString& text);

  // Shows what waits when nothing has been shown yet or a frame has passed
  // since the last showing. Called once a file's changes are all made, so
  // that they show together.
  void showIfDue();

  // Shows whatever waits, now: before a dialog opens, so that it finds the
  // window showing the file it concerns, and when the run ends.
  void showNow();

 private:
  Clock& clock_;
  ProgressScreen& screen_;
  // What changed since the last showing.
  std::optional<bool> busy_;
  std::optional<double> value_;
  std::optional<QString> text_;
  // When the screen last changed; nothing before the first showing.
  std::optional<qint64> shownAt_;
};

}  // namespace quillorn
