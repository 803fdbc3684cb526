// Outputs written ahead of their turn: put in place only where the path
// still holds what it held when they were written, never leaving a trace
// when dropped, and a run killed at any step between writing a batch ahead
// and putting it in place leaves every output whole, old or new.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "cli/batch_mode.h"
#include "cli/command_line.h"
#include "platform/commit_steps.h"
#include "platform/event_pump.h"
#include "platform/file_system.h"
#include "platform/temporary_file.h"
#include "support/recording_console.h"
#include "support/temp_files.h"
#include "text_ops/operations.h"

namespace quillorn {
namespace {

using testing::TempFolder;

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class StagedOutputTest : public ::testing::Test {
 protected:
  TempFolder out;
  FileSystem& files = RealFileSystem();

  void SetUp() override { files.beginRun(); }
  void TearDown() override { files.endRun(); }

  // Holds the output folder, as a run's first output does.
  void holdFolder() { files.writeWholeFile(out.file("first.txt"), "first"); }
};

TEST_F(StagedOutputTest, IsWrittenAheadOnlyInTheFolderARunHolds) {
  files.endRun();
  EXPECT_EQ(files.stageOutput(out.file("a.txt"), "new", std::nullopt), nullptr);
  files.beginRun();
  EXPECT_EQ(files.stageOutput(out.file("a.txt"), "new", std::nullopt), nullptr);  // not held yet
  holdFolder();
  TempFolder elsewhere;
  EXPECT_EQ(files.stageOutput(elsewhere.file("a.txt"), "new", std::nullopt), nullptr);
  EXPECT_NE(files.stageOutput(out.file("a.txt"), "new", std::nullopt), nullptr);
}

TEST_F(StagedOutputTest, NewOutputIsPlacedOnceAndADroppedOneLeavesNothing) {
  holdFolder();
  auto staged = files.stageOutput(out.file("a.txt"), "new", 0640);
  { auto dropped = files.stageOutput(out.file("b.txt"), "dropped", std::nullopt); }
  EXPECT_EQ(Entries(out.path()), QStringList({"first.txt"}));  // nothing shows before its turn
  const std::optional<WriteOutcome> placed = staged->place();
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->kind, WriteOutcome::Kind::Created);
  EXPECT_EQ(TempFolder::read(out.file("a.txt")), "new");
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(out.file("a.txt")).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, NewFileMode(0640));  // its source's bits, made at once
  EXPECT_EQ(Entries(out.path()), QStringList({"a.txt", "first.txt"}));
}

// Whatever reached the output's path after the content was written ahead
// is not replaced blindly: the caller writes the output as usual, which
// keeps that file in the trash.
TEST_F(StagedOutputTest, IsNotPlacedWhereThePathChangedMeanwhile) {
  out.write("existing.txt", "old");
  // Changed an hour ago, so that a change now moves its times however
  // coarse the file system's clock.
  const struct timespec hour_ago[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
  ::utimensat(AT_FDCWD, QFile::encodeName(out.file("existing.txt")).constData(), hour_ago, 0);
  holdFolder();
  struct Case {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"appeared.txt", [&] { out.write("appeared.txt", "someone else's"); }},
      {"existing.txt", [&] { out.write("existing.txt", "new"); }},  // rewritten, same size
      {"existing.txt", [&] { QFile::remove(out.file("existing.txt")); }},
  };
  for (const Case& c : cases) {
    const QByteArray before = TempFolder::read(out.file(c.name));
    auto staged = files.stageOutput(out.file(c.name), "written ahead", std::nullopt);
    ASSERT_NE(staged, nullptr) << c.name;
    c.change();
    const QByteArray changed = TempFolder::read(out.file(c.name));
    EXPECT_FALSE(staged->place().has_value()) << c.name;
    EXPECT_EQ(TempFolder::read(out.file(c.name)), changed) << c.name << " was " << before.toStdString();
  }
  EXPECT_FALSE(Entries(out.path()).join(' ').contains(".quillorn-tmp"));
}

TEST_F(StagedOutputTest, ExistingOutputIsReplacedWithItsOldVersionInTheTrash) {
  out.write("same.txt", "same");
  out.write("old.txt", "old");
  holdFolder();
  auto unchanged = files.stageOutput(out.file("same.txt"), "same", std::nullopt);
  auto replaced = files.stageOutput(out.file("old.txt"), "new content", std::nullopt);
  const std::optional<WriteOutcome> same = unchanged->place();
  ASSERT_TRUE(same);
  EXPECT_EQ(same->kind, WriteOutcome::Kind::Unchanged);
  const std::optional<WriteOutcome> placed = replaced->place();
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->kind, WriteOutcome::Kind::Replaced);
  EXPECT_EQ(placed->oldVersion, WriteOutcome::OldVersion::InTrash);
  EXPECT_EQ(TempFolder::read(placed->trashFile), "old");
  EXPECT_EQ(TempFolder::read(out.file("old.txt")), "new content");
}

// Killed at each step, with many outputs written ahead and made durable in
// batches: every output holds its whole old or whole new content, every
// replaced one's old version is in the trash, and the next run finds no
// temporary left behind.
CommitStep killAt;
int reached = 0;
void KillAtTheFiftiethStep(CommitStep step) {
  if (step == killAt && ++reached == 50) ::kill(::getpid(), SIGKILL);
}

TEST(StagedRunKillTest, LeavesEveryOutputWholeOldOrNew) {
  for (const CommitStep step : {CommitStep::StagedDurable, CommitStep::OldVersionKept,
                                CommitStep::NewContentNamed}) {
    TempFolder in, out;
    QStringList sources;
    constexpr int kFiles = 400;
    for (int i = 0; i < kFiles; ++i) {
      const QString name = QStringLiteral("f%1").arg(i, 3, 10, QLatin1Char('0'));
      sources << in.write(name + ".log", "line " + QByteArray::number(i) + "\n");
      out.write(name + ".txt", "old " + QByteArray::number(i) + "\n");
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      killAt = step;
      SetCommitStepHook(KillAtTheFiftiethStep);
      BatchOptions options{op::AddToLineStarts{"> "}, out.path()};
      options.paths = {in.path()};
      testing::RecordingConsole console;
      TerminalEventPump pump;
      RunBatchMode(options, RealFileSystem(), pump, console, nullptr);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << int(step) << " " << status;

    int renewed = 0;
    for (int i = 0; i < kFiles; ++i) {
      const QByteArray text = TempFolder::read(out.file(QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0'))));
      const QByteArray number = QByteArray::number(i);
      const QByteArray renewed_text =
          TransformText(op::AddToLineStarts{"> "}, "line " + QString::number(i) + "\n").toUtf8();
      ASSERT_TRUE(text == "old " + number + "\n" || text == renewed_text)
          << int(step) << ": " << text.toStdString();
      if (text.startsWith('>')) ++renewed;
    }
    EXPECT_GT(renewed, 0) << int(step);
    EXPECT_LT(renewed, kFiles) << int(step);
    // A temporary left by the killed run goes with the next write there.
    RealFileSystem().writeWholeFile(out.file("next.txt"), "next");
    EXPECT_FALSE(Entries(out.path()).join(' ').contains(".quillorn-tmp")) << int(step);
  }
}

}  // namespace
}  // namespace quillorn
