// A run, from the window and from the command line alike, reports a source
// reached through a link planted by another user in a shared folder as a
// link not followed, writes nothing for it, and goes on.

#include <gtest/gtest.h>

#include <QDir>

#include "batch/batch_steps.h"
#include "batch/window_batch_run.h"
#include "cli/batch_mode.h"
#include "cli/command_line.h"
#include "platform/error_report.h"
#include "platform/failure.h"
#include "support/fake_batch_window.h"
#include "support/recording_console.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_event_pump.h"
#include "support/scripted_file_system.h"
#include "support/shared_folder.h"
#include "support/temp_files.h"
#include "text_ops/operation_table.h"
#include "text_ops/operations.h"

namespace quillorn {
namespace {

using testing::TempFolder;

constexpr int kApplyLineStarts = 186;

// A shared folder holding another user's link x.log to secret.log, which
// lies outside it, and a plain file after.log.
class SourceLinkRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shared.made());
    planted = shared.plantLink("x.log", base.write("secret.log", "secret"), testing::kOtherUser);
    ASSERT_FALSE(planted.isEmpty());
    after = base.write("after.log", "after");
  }
  QStringList outputs() const { return QDir(out.path()).entryList(QDir::Files, QDir::Name); }

  // Runs "> " at the line starts over sources from the window; the messages
  // it showed.
  QStringList runInWindow(const QStringList& sources) {
    testing::FakeBatchWindow window;
    window.files << sources;
    window.outputFolder = out.path();
    window.operation = RowOf(OperationId::AddToLineStarts).label;
    testing::ScriptedDialogs dialogs;
    dialogs.inputAnswers.push_back(QStringLiteral("> "));
    WindowBatchRun(window, files, dialogs, pump).run();
    return dialogs.messages();
  }

  const QString linkReport = ApplicationErrorText(batch_step::kProcedure, kApplyLineStarts,
                                                  DescriptionOf(FailureKind::LinkNotFollowed));

  TempFolder base, out;
  testing::SharedFolder shared{base.file("shared")};
  QString planted, after;
  testing::ScriptedFileSystem files;
  testing::ScriptedEventPump pump;
};

TEST_F(SourceLinkRunTest, TheWindowReportsTheLinkAndGoesOn) {
  EXPECT_EQ(runInWindow({planted, after}), QStringList({linkReport, "Done."}));
  EXPECT_EQ(outputs(), QStringList({"after.txt"}));
}

// A planted link whose target is missing is still a link not followed, not
// a missing source that would read as the empty text and be written.
TEST_F(SourceLinkRunTest, ALinkToNothingIsReportedTooAndNothingIsWritten) {
  const QString dangling = shared.plantLink("gone.log", base.file("gone.log"), testing::kOtherUser);
  ASSERT_FALSE(dangling.isEmpty());
  EXPECT_EQ(runInWindow({dangling}), QStringList({linkReport, "Entry is blank"}));
  EXPECT_TRUE(outputs().isEmpty());
}

TEST_F(SourceLinkRunTest, TheCommandLineReportsTheLinkAndCountsItFailed) {
  testing::RecordingConsole console;
  const BatchOptions options{op::AddToLineStarts{"> "}, out.path(), {}, false, false,
                             {planted, after}};
  EXPECT_EQ(RunBatchMode(options, files, pump, console), kExitSomeFailed);
  EXPECT_EQ(console.error.split(u'\n', Qt::SkipEmptyParts),
            QStringList({"quillorn: " + planted + ": " + DescriptionOf(FailureKind::LinkNotFollowed),
                         "1 written · 0 unchanged · 1 failed · 0 replaced"}));
  EXPECT_EQ(outputs(), QStringList({"after.txt"}));
}

}  // namespace
}  // namespace quillorn
