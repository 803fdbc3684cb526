// Progress reaches the screen at display speed: at once when a frame has
// passed since the last showing, otherwise when the next frame is due or a
// dialog is about to open.

#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "batch/progress_coalescer.h"
#include "support/fake_clock.h"

namespace quillorn {
namespace {

using testing::FakeClock;

constexpr qint64 kFrame = ProgressCoalescer::kFrameMilliseconds;

// The widgets' side: what reached the screen, in order.
struct RecordingScreen : ProgressScreen {
  std::vector<bool> pointers;
  std::vector<double> values;
  QStringList texts;

  void showPointer(bool busy) override { pointers.push_back(busy); }
  void showValue(double percent) override { values.push_back(percent); }
  void showText(const QString& text) override { texts << text; }
};

class ProgressCoalescerTest : public ::testing::Test {
 protected:
  // One file's changes as the run makes them.
  void file(int index, int count) {
    progress.setPointer(true);
    progress.setValue(100.0 * index / count);
    progress.setText(QStringLiteral("Processing: f%1").arg(index));
    progress.showIfDue();
  }

  FakeClock clock;
  RecordingScreen screen;
  ProgressCoalescer progress{clock, screen};
};

TEST_F(ProgressCoalescerTest, TheFirstFileShowsAtOnceAndTheRestOfTheFrameWaits) {
  progress.setValue(25);
  EXPECT_TRUE(screen.values.empty()) << "nothing shows before the file's changes are all made";
  file(1, 4);
  EXPECT_EQ(screen.pointers, std::vector<bool>{true});
  EXPECT_EQ(screen.values, std::vector<double>{25.0});
  EXPECT_EQ(screen.texts, QStringList{"Processing: f1"});

  clock.advance(kFrame - 1);
  file(2, 4);
  EXPECT_EQ(screen.values.size(), 1u) << "one millisecond short of a frame";

  // A frame after the last showing, the next file shows with the latest of
  // everything; file 2's own value never shows.
  clock.advance(1);
  file(3, 4);
  EXPECT_EQ(screen.pointers, (std::vector<bool>{true, true}));
  EXPECT_EQ(screen.values, (std::vector<double>{25.0, 75.0}));
  EXPECT_EQ(screen.texts, (QStringList{"Processing: f1", "Processing: f3"}));
}

TEST_F(ProgressCoalescerTest, ThousandsOfFilesWithinOneFrameShowOnlyTheFirstAndTheLast) {
  for (int i = 1; i <= 5000; ++i) file(i, 5000);
  progress.showNow();

  EXPECT_EQ(screen.pointers, (std::vector<bool>{true, true}));
  EXPECT_EQ(screen.values, (std::vector<double>{100.0 / 5000, 100.0}));
  EXPECT_EQ(screen.texts, (QStringList{"Processing: f1", "Processing: f5000"}));
}

TEST_F(ProgressCoalescerTest, OneShowingPerFrameWhateverTheNumberOfFiles) {
  // About 8 files per frame of time.
  constexpr qint64 kPerFile = 4;
  constexpr int kFiles = 200;
  for (int i = 1; i <= kFiles; ++i) {
    file(i, kFiles);
    clock.advance(kPerFile);
  }
  // A showing at most once a frame, and at least once every frame and a
  // file: never one per file.
  const qint64 elapsed = kFiles * kPerFile;
  EXPECT_LE(screen.texts.size(), elapsed / kFrame + 1);
  EXPECT_GE(screen.texts.size(), elapsed / (kFrame + kPerFile));
}

TEST_F(ProgressCoalescerTest, ShowNowShowsWhatWaitsAndNothingTwice) {
  file(1, 2);
  progress.setValue(7.5);
  progress.showNow();
  EXPECT_EQ(screen.values, (std::vector<double>{50.0, 7.5}));
  EXPECT_EQ(screen.texts, QStringList{"Processing: f1"}) << "only what changed is shown again";

  clock.advance(kFrame * 2);
  progress.showNow();  // nothing changed since
  progress.showIfDue();
  EXPECT_EQ(screen.values.size(), 2u);
  EXPECT_EQ(screen.texts.size(), 1);
  EXPECT_EQ(screen.pointers.size(), 1u);
}

TEST_F(ProgressCoalescerTest, TheRunsEndShowsTheIdleStateEvenWithinTheFrame) {
  file(1, 1);
  progress.setPointer(false);
  progress.setValue(0);
  progress.setText(QStringLiteral("Progress Bar"));
  progress.showNow();

  EXPECT_EQ(screen.pointers.back(), false);
  EXPECT_EQ(screen.values.back(), 0.0);
  EXPECT_EQ(screen.texts.back(), QStringLiteral("Progress Bar"));
}

// A showing starts a new frame: a showNow() before a dialog holds back the
// changes that follow it within a frame, as any other showing does.
TEST_F(ProgressCoalescerTest, ShowNowStartsANewFrame) {
  file(1, 3);
  clock.advance(kFrame * 5);
  progress.setValue(40);
  progress.showNow();
  const qsizetype shown = screen.texts.size();
  clock.advance(kFrame - 1);
  file(2, 3);
  EXPECT_EQ(screen.texts.size(), shown);
  clock.advance(1);
  file(3, 3);
  EXPECT_EQ(screen.texts.back(), QStringLiteral("Processing: f3"));
}

}  // namespace
}  // namespace quillorn
