#include "ui/progress_bar.h"

#include <QAccessible>
#include <algorithm>
#include <cmath>

namespace quillorn {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
  QProgressBar::setRange(0, kSteps);
  QProgressBar::setValue(0);
  setTextVisible(true);
  setAlignment(Qt::AlignCenter);
  setAccessibleDescription(text_);
}

void ProgressBar::setValue(double percent) {
  percent_ = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0);
  QProgressBar::setValue(int(std::lround(percent_ * kSteps / 100)));
}

void ProgressBar::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
  // Assistive technology reads the file at hand as the bar's description;
  // the run sets the text at most once a frame, so it is told no oftener.
  // Qt records a new description without telling anyone; the event is ours.
  setAccessibleDescription(text_);
  QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

}  // namespace quillorn
