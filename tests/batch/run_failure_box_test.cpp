// A run's failures in the window's error box: the path that failed below
// the report, the check box that keeps the rest of the run quiet, the
// second sink that records every failure all the same, and no box at all
// once the window has closed.

#include <gtest/gtest.h>

#include <vector>

#include "batch/batch_steps.h"
#include "batch/window_batch_run.h"
#include "platform/error_report.h"
#include "platform/failure.h"
#include "support/fake_batch_window.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_event_pump.h"
#include "support/scripted_file_system.h"
#include "support/temp_files.h"
#include "text_ops/catalogue.h"
#include "text_ops/operation_table.h"

namespace quillorn {
namespace {

using testing::FakeBatchWindow;
using testing::ShownDialog;
using testing::TempFolder;

constexpr int kApplyLineBreak = 278;

// Keeps every report it is handed, as a run's record would.
class RecordingSink : public FailureSink {
 public:
  std::vector<FailureReport> reports;
  void report(const FailureReport& report) override { reports.push_back(report); }
};

class RunFailureBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.outputFolder = out.path();
    window.operation = RowOf(OperationId::PrependLineBreak).label;  // asks nothing
  }

  // Sources that do not exist read as the empty text; their outputs are
  // still written, or refused.
  void listSources(int count) {
    window.files.clear();
    for (int i = 1; i <= count; ++i) window.files << in.file(QStringLiteral("f%1.doc").arg(i));
  }
  // As a read-only output folder would.
  void refuseEveryWrite() {
    files.beforeWrite = [](const QString&) { throw Failure(FailureKind::PermissionDenied); };
  }
  QString failureText(int step, const QString& description) const {
    return ApplicationErrorText(batch_step::kProcedure, step, description);
  }

  FakeBatchWindow window;
  testing::ScriptedFileSystem files;
  testing::ScriptedDialogs dialogs;
  testing::ScriptedEventPump pump;
  RecordingSink recorded;
  TempFolder in;
  TempFolder out;
};

// Five thousand refused outputs cost one click: the first box is ticked,
// the other failures open none, yet each one still reaches the run's
// record and the run still ends with its message. The next run shows its
// failures again.
TEST_F(RunFailureBoxTest, OneTickedBoxSilencesTheRestOfTheRunAndTheNextRunShowsBoxesAgain) {
  constexpr int kFiles = 5000;
  listSources(kFiles);
  refuseEveryWrite();
  dialogs.failureAnswers.push_back({.silenceRest = true});
  WindowBatchRun run(window, files, dialogs, pump);
  run.alsoReportFailuresTo(&recorded);

  run.run();

  ASSERT_EQ(dialogs.failureBoxes().size(), 1u);
  const ShownDialog box = dialogs.failureBoxes().front();
  EXPECT_TRUE(box.silenceOffered);
  EXPECT_EQ(box.text, failureText(kApplyLineBreak, "Permission denied"));
  EXPECT_EQ(box.pathLine, "Output: " + out.file("f1.txt"));
  EXPECT_EQ(dialogs.messages().last(), "Entry is blank");
  ASSERT_EQ(recorded.reports.size(), size_t(kFiles));
  EXPECT_EQ(recorded.reports.back().path, out.file(QStringLiteral("f%1.txt").arg(kFiles)));
  EXPECT_EQ(recorded.reports.back().pathRole, PathRole::Output);

  dialogs.shown.clear();
  recorded.reports.clear();
  listSources(3);
  run.run();
  EXPECT_EQ(dialogs.failureBoxes().size(), 3u);
  for (const ShownDialog& shown : dialogs.failureBoxes()) EXPECT_TRUE(shown.silenceOffered);
  EXPECT_EQ(recorded.reports.size(), 3u);
}

// Left clear, the check box changes nothing: every failure has its box.
TEST_F(RunFailureBoxTest, ClearCheckBoxKeepsEveryBox) {
  listSources(4);
  refuseEveryWrite();
  WindowBatchRun(window, files, dialogs, pump).run();
  EXPECT_EQ(dialogs.failureBoxes().size(), 4u);
}

// The box names the path that failed by what it is to the run; a failure
// that concerns no path names none.
TEST_F(RunFailureBoxTest, BoxNamesThePathThatFailed) {
  const QString source = in.write("locked.doc", "a");
  window.files << source;
  files.beforeRead = [](const QString& path) {
    if (path.endsWith("locked.doc")) throw Failure(FailureKind::PermissionDenied);
  };
  window.files << in.write("full.doc", "b");
  files.beforeWrite = [](const QString& path) {
    if (path.endsWith("full.txt")) throw Failure(FailureKind::DiskFull);
  };
  window.files << in.write("gone.doc", "c");
  pump.onPump = [&](int call) {
    if (call == 5) window.files.removeLast();  // the third row vanishes before it is read
  };

  WindowBatchRun(window, files, dialogs, pump).run();

  std::vector<std::pair<QString, QString>> shown;
  for (const ShownDialog& box : dialogs.failureBoxes()) shown.emplace_back(box.text, box.pathLine);
  const std::vector<std::pair<QString, QString>> expected{
      {failureText(kApplyLineBreak, "Permission denied"), "File: " + source},
      {failureText(kApplyLineBreak, "Disk full"), "Output: " + out.file("full.txt")},
      {failureText(122, "Subscript out of range"), ""},
  };
  EXPECT_EQ(shown, expected);
}

// The window closed while a box is open: the run ends after the file at
// hand, and no box or message follows.
TEST_F(RunFailureBoxTest, WindowClosedWhileABoxIsOpenEndsTheRunWithoutAnotherBox) {
  listSources(3);
  refuseEveryWrite();
  dialogs.onShow = [&](const ShownDialog& shown) {
    if (shown.failureBox) pump.markWindowClosed();
  };
  WindowBatchRun run(window, files, dialogs, pump);
  run.alsoReportFailuresTo(&recorded);
  run.run();
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(recorded.reports.size(), 1u);  // the later files were never tried
}

// A failure reported once the window has closed opens no box, as nothing
// could be in front of a window that is gone, and is still recorded.
TEST_F(RunFailureBoxTest, FailureAfterTheWindowClosedOpensNoBoxButIsRecorded) {
  RunErrorBox errors(window, dialogs, pump);
  errors.alsoReportTo(&recorded);
  pump.markWindowClosed();
  errors.report({batch_step::kProcedure, kApplyLineBreak, FailureKind::PermissionDenied,
                 "Permission denied", out.file("a.txt"), PathRole::Output});
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(recorded.reports.size(), 1u);
}

}  // namespace
}  // namespace quillorn
