#pragma once

#include <QProgressBar>
#include <QString>

namespace quillorn {

inline const QString kIdleProgressText = QStringLiteral("Progress Bar");

// The progress bar of the main window. Its value is a percentage with
// fractions, and its text is drawn exactly as given: QProgressBar's own
// format would expand %p, %v and %m inside a file name.
class ProgressBar : public QProgressBar {
  Q_OBJECT

 public:
  explicit ProgressBar(QWidget* parent = nullptr);

  // 0 to 100; values outside are clamped.
  void setValue(double percent);
  double value() const { return percent_; }

  void setText(const QString& text);
  QString text() const override { return text_; }

 private:
  static constexpr int kSteps = 10000;  // hundredths of a percent

  double percent_ = 0;
  QString text_ = kIdleProgressText;
};

}  // namespace quillorn
