/*
 * Checks two things about ProgressBar: it paints its text literally, with percent signs untouched,
 * and it keeps a fractional value clamped to 0–100.
 */
#include <gtest/gtest.h>

#include <QStyleOptionProgressBar>
#include <limits>

#include "ui/progress_bar.h"

namespace quillorn::testing {
namespace {

// Makes the style option the style paints from visible to the test.
class InspectedProgressBar : public ProgressBar {
 public:
  QString paintedText() const {
    QStyleOptionProgressBar option;
    // initStyleOption fills the option the style paints from, so option.text is exactly the text
    // that would be drawn.
    initStyleOption(&option);
    return option.text;
  }
};

TEST(ProgressBarTest, TextIsPaintedLiterallyWithPercentSignsUntouched) {
  InspectedProgressBar bar;
  bar.setValue(50);
  bar.setText("Processing: 50%p %v %m.doc");
  EXPECT_EQ(bar.paintedText(), "Processing: 50%p %v %m.doc");
}

TEST(ProgressBarTest, ValueKeepsFractionsAndStaysWithinZeroToHundred) {
  ProgressBar bar;
  bar.setValue(100.0 / 3);
  EXPECT_DOUBLE_EQ(bar.value(), 100.0 / 3);
  bar.setValue(250);
  EXPECT_EQ(bar.value(), 100);
  bar.setValue(-1);
  EXPECT_EQ(bar.value(), 0);
  // NaN falls to 0, the same as values below the range.
  bar.setValue(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(bar.value(), 0);
}

}  // namespace
}  // namespace quillorn::testing
