// Through the real window: a run puts its progress on the progress bar at
// display speed, yet every prompt and message finds the file it concerns on
// the bar, and the run ends on the idle bar.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include "batch/progress_coalescer.h"
#include "file_list/file_list_model.h"
#include "support/temp_files.h"
#include "ui/main_window.h"
#include "ui/main_window_fixture.h"
#include "ui/progress_bar.h"

namespace quillorn {
namespace {

using testing::ShownDialog;
using testing::TempFolder;

constexpr int kLineStarts = 0;
constexpr int kLineBreak = 6;
constexpr int kFiles = 40;

class ProgressDisplaySpeedTest : public testing::MainWindowTest {
 protected:
  void SetUp() override {
    createForm();
    form->outputFolderField()->setText(out.path());
    for (int i = 1; i <= kFiles; ++i)
      form->fileList().append(in.write(QStringLiteral("f%1.doc").arg(i), "a\r\nb"));
  }
  void choose(int entry, bool same_for_all) {
    form->operationSelector()->setCurrentIndex(entry);
    (same_for_all ? form->sameChangeOption() : form->eachFileOption())->setChecked(true);
  }

  TempFolder in;
  TempFolder out;
};

TEST_F(ProgressDisplaySpeedTest, FilesWithinOneFrameReachTheBarOnlyAtTheStartBeforeTheMessageAndAtTheEnd) {
  choose(kLineBreak, true);
  QSignalSpy painted(form->progressBar(), &QProgressBar::valueChanged);
  QString text_at_message;
  double value_at_message = -1;
  test.dialogs.onShow = [&](const ShownDialog&) {
    text_at_message = form->progressBar()->text();
    value_at_message = form->progressBar()->value();
  };

  form->startButton()->click();  // the clock stands still: all within a frame

  EXPECT_EQ(test.dialogs.messages(), QStringList{"Done."});
  EXPECT_EQ(text_at_message, QStringLiteral("Processing: f%1.doc").arg(kFiles));
  EXPECT_EQ(value_at_message, 100.0);
  // The first file, the last one before "Done.", and the idle bar.
  EXPECT_EQ(painted.count(), 3) << "one value per file would be " << kFiles + 1;
  EXPECT_EQ(form->progressBar()->value(), 0.0);
  EXPECT_EQ(form->progressBar()->text(), QStringLiteral("Progress Bar"));
  EXPECT_EQ(form->windowPointer(), WindowPointer::Default);
}

TEST_F(ProgressDisplaySpeedTest, AFileThatTakesAFrameOrMoreIsShownAsItStarts) {
  choose(kLineBreak, true);
  QSignalSpy painted(form->progressBar(), &QProgressBar::valueChanged);
  QStringList texts_seen_while_reading;
  test.files.beforeRead = [&](const QString&) {
    texts_seen_while_reading << form->progressBar()->text();
    test.clock.advance(ProgressCoalescer::kFrameMilliseconds);
  };

  form->startButton()->click();

  ASSERT_EQ(texts_seen_while_reading.size(), kFiles);
  for (int i = 1; i <= kFiles; ++i)
    EXPECT_EQ(texts_seen_while_reading[i - 1], QStringLiteral("Processing: f%1.doc").arg(i));
  EXPECT_EQ(painted.count(), kFiles + 1);  // every file's value, then the idle 0
}

// Assistive technology reads the file at hand as the bar's description,
// which is set with the bar's text: whenever the bar is shown, never per
// file in between.
TEST_F(ProgressDisplaySpeedTest, TheBarsDescriptionIsTheFileAtHandWheneverItIsShown) {
  choose(kLineStarts, false);
  for (int i = 0; i < kFiles; ++i) test.dialogs.inputAnswers.push_back(QStringLiteral("> "));
  const auto description = [&] {
    return QAccessible::queryAccessibleInterface(form->progressBar())
        ->text(QAccessible::Description);
  };
  EXPECT_EQ(description(), "Progress Bar");
  QStringList at_prompts;
  test.dialogs.onShow = [&](const ShownDialog& shown) {
    if (shown.kind == ShownDialog::Kind::Input) at_prompts << description();
  };

  form->startButton()->click();

  ASSERT_EQ(at_prompts.size(), kFiles);
  for (int i = 1; i <= kFiles; ++i)
    EXPECT_EQ(at_prompts[i - 1], QStringLiteral("Processing: f%1.doc").arg(i));
  EXPECT_EQ(description(), "Progress Bar");
}

TEST_F(ProgressDisplaySpeedTest, EachPromptFindsItsFileOnTheBar) {
  choose(kLineStarts, false);
  for (int i = 0; i < kFiles; ++i) test.dialogs.inputAnswers.push_back(QStringLiteral("> "));
  QStringList texts_at_prompts;
  test.dialogs.onShow = [&](const ShownDialog& shown) {
    if (shown.kind == ShownDialog::Kind::Input) texts_at_prompts << form->progressBar()->text();
  };

  form->startButton()->click();

  ASSERT_EQ(texts_at_prompts.size(), kFiles);
  for (int i = 1; i <= kFiles; ++i)
    EXPECT_EQ(texts_at_prompts[i - 1], QStringLiteral("Processing: f%1.doc").arg(i));
  EXPECT_EQ(form->progressBar()->text(), QStringLiteral("Progress Bar"));
}

}  // namespace
}  // namespace quillorn
