#include "batch/progress_coalescer.h"

#include <utility>

#include "platform/clock.h"

namespace quillorn {

void ProgressCoalescer::setPointer(bool busy) { busy_ = busy; }
void ProgressCoalescer::setValue(double percent) { value_ = percent; }
void ProgressCoalescer::setText(const QString& text) { text_ = text; }

void ProgressCoalescer::showIfDue() {
  if (!shownAt_ || clock_.monotonicMilliseconds() - *shownAt_ >= kFrameMilliseconds) showNow();
}

void ProgressCoalescer::showNow() {
  if (!busy_ && !value_ && !text_) return;
  // Taken out before showing: a screen call may let events run, and a
  // change made meanwhile must wait for the next showing, not be lost.
  const std::optional<bool> busy = std::exchange(busy_, std::nullopt);
  const std::optional<double> value = std::exchange(value_, std::nullopt);
  const std::optional<QString> text = std::exchange(text_, std::nullopt);
  shownAt_ = clock_.monotonicMilliseconds();
  if (busy) screen_.showPointer(*busy);
  if (value) screen_.showValue(*value);
  if (text) screen_.showText(*text);
}

}  // namespace quillorn
