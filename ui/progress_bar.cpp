#include "ui/progress_bar.h"

#include <algorithm>
#include <cmath>

namespace quillorn {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
  QProgressBar::setRange(0, kSteps);
  QProgressBar::setValue(0);
  setTextVisible(true);
  setAlignment(Qt::AlignCenter);
}

void ProgressBar::setValue(double percent) {
  percent_ = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0);
  QProgressBar::setValue(int(std::lround(percent_ * kSteps / 100)));
}

void ProgressBar::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
}

}  // namespace quillorn
