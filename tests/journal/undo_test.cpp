// Undo from the command line: a run's replaced outputs come back from the
// trash and its new ones go, while a file changed since the run is left
// alone; a second undo does nothing; a journal cut short by a killed run
// still undoes what it recorded. Also --json and --runs, read back.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/batch_mode.h"
#include "cli/command_line.h"
#include "cli/run_history.h"
#include "journal/journal_lines.h"
#include "platform/event_pump.h"
#include "platform/file_system.h"
#include "platform/commit_steps.h"
#include "platform/journal_files.h"
#include "support/fake_clock.h"
#include "support/recording_console.h"
#include "support/temp_files.h"

namespace quillorn {
namespace {

using testing::RecordingConsole;
using testing::TempFolder;

// Writes a file whose path holds bytes that are not UTF-8.
QString WriteNative(const QByteArray& native_path, const QByteArray& bytes) {
  const int fd = ::open(native_path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return {};
  const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
  ::close(fd);
  return written ? PathFromNative(native_path) : QString();
}

class UndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedState_ = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    out.write("old.txt", "before the run");
    out.write("kept.txt", "also before");
    sources = {in.write("old.log", "b"), in.write("kept.log", "k"), in.write("new.log", "a"),
               // A name that is not UTF-8 must come back exactly.
               WriteNative(in.path().toUtf8() + "/odd-\xff.log", "z")};
  }
  void TearDown() override {
    qputenv("XDG_STATE_HOME", savedState_);
    // QTemporaryDir cannot remove a name that is not UTF-8.
    for (const TempFolder* folder : {&in, &out})
      ::unlink((folder->path().toUtf8() + "/odd-\xff" + (folder == &in ? ".log" : ".txt")).constData());
  }

  int runBatch(bool json = false) {
    BatchOptions options{op::AddToLineStarts{"> "}, out.path()};
    options.paths = sources;
    options.json = json;
    TerminalEventPump pump;
    return RunBatchMode(options, RealFileSystem(), pump, console, &clock);
  }
  int undo(const QString& run_id = {}) {
    console = RecordingConsole();
    return UndoRunMode(RunJournalFolder(), run_id, console, clock);
  }
  // The names in the output folder, as the file system spells them.
  QStringList outputs() const {
    QStringList names;
    DIR* folder = ::opendir(out.path().toUtf8().constData());
    while (const dirent* entry = folder ? ::readdir(folder) : nullptr)
      if (entry->d_name[0] != '.') names << PathFromNative(entry->d_name);
    if (folder) ::closedir(folder);
    names.sort();
    return names;
  }
  QString journalId() const { return JournalIds(RunJournalFolder()).value(0); }

  TempFolder in, out, state;
  QStringList sources;
  RecordingConsole console;
  testing::FakeClock clock;

 private:
  QByteArray savedState_;
};

TEST_F(UndoTest, RestoresReplacedRemovesCreatedAndLeavesChangedFilesAlone) {
  ASSERT_EQ(runBatch(), kExitAllWritten) << console.error.toStdString();
  ASSERT_EQ(outputs().size(), 4);
  // Changed since the run: one replaced output and one new one.
  out.write("kept.txt", "edited by hand");
  out.write("new.txt", "edited by hand");

  EXPECT_EQ(undo(), kExitSomeFailed);
  EXPECT_EQ(TempFolder::read(out.file("old.txt")), "before the run");
  EXPECT_EQ(TempFolder::read(out.file("kept.txt")), "edited by hand");
  EXPECT_EQ(TempFolder::read(out.file("new.txt")), "edited by hand");
  EXPECT_EQ(outputs(), QStringList({"kept.txt", "new.txt", "old.txt"}));
  const QStringList lines = console.error.split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines, QStringList({"quillorn: " + out.file("kept.txt") + ": left alone: changed since the run",
                                "quillorn: " + out.file("new.txt") + ": left alone: changed since the run",
                                "undid run " + journalId() + ": 1 restored · 1 removed · 2 left alone"}));
  // The restored file's trash record went with it; the other stays.
  const std::optional<RunJournal> journal = ParseJournal(*ReadJournalText(RunJournalFolder(), journalId()));
  EXPECT_FALSE(QFile::exists(journal->rows[0].write.trashInfo));
  EXPECT_TRUE(QFile::exists(journal->rows[1].write.trashInfo));

  // A second undo passes over what the first put back, and leaves the
  // changed files alone again.
  EXPECT_EQ(undo(), kExitSomeFailed);
  EXPECT_TRUE(console.error.endsWith(": 0 restored · 0 removed · 2 left alone\n"));
  EXPECT_EQ(outputs(), QStringList({"kept.txt", "new.txt", "old.txt"}));
}

TEST_F(UndoTest, ASecondUndoDoesNothing) {
  ASSERT_EQ(runBatch(), kExitAllWritten);
  EXPECT_EQ(undo(), kExitAllWritten);
  EXPECT_EQ(outputs(), QStringList({"kept.txt", "old.txt"}));
  EXPECT_EQ(TempFolder::read(out.file("kept.txt")), "also before");

  out.write("old.txt", "written after the undo");
  EXPECT_EQ(undo(), kExitAllWritten);
  EXPECT_EQ(console.error, "quillorn: run " + journalId() + " was undone before; nothing to do\n");
  EXPECT_EQ(TempFolder::read(out.file("old.txt")), "written after the undo");
}

TEST_F(UndoTest, AJournalCutShortByAKilledRunStillUndoesWhatItRecorded) {
  ASSERT_EQ(runBatch(), kExitAllWritten);
  // As a run killed mid-write leaves it: no counts, the last line half
  // written.
  const QString path = RunJournalFolder() + "/" + journalId() + ".jsonl";
  QByteArray text = TempFolder::read(path);
  text.truncate(text.lastIndexOf("{\"type\":\"summary\""));
  text += "{\"type\":\"file\",\"row\":9,\"sou";
  text += QByteArray(5000, '\0');  // the room reserved ahead
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
  file.close();

  console = RecordingConsole();
  EXPECT_EQ(ListRecentRuns(RunJournalFolder(), console), 0);
  EXPECT_TRUE(console.out.contains("(interrupted)")) << console.out.toStdString();
  EXPECT_EQ(undo(journalId()), kExitAllWritten);
  EXPECT_EQ(outputs(), QStringList({"kept.txt", "old.txt"}));
  // What the undo did went after the journal's last line.
  console = RecordingConsole();
  ListRecentRuns(RunJournalFolder(), console);
  EXPECT_TRUE(console.out.endsWith("\tundone\n")) << console.out.toStdString();
  EXPECT_EQ(undo("no-such-run"), kExitSomeFailed);
  EXPECT_EQ(console.error, "quillorn: no run named no-such-run\n");
}

// Killed at the third file, as it keeps the old version of its output:
// the two files before are in the journal and undone, the third is as it
// was.
int keptSoFar = 0;
void KillAtTheSecondKept(CommitStep step) {
  if (step == CommitStep::OldVersionKept && ++keptSoFar == 2) ::kill(::getpid(), SIGKILL);
}

TEST_F(UndoTest, ARunKilledMidWayIsUndoneAsFarAsItWent) {
  std::swap(sources[0], sources[2]);  // new.log, kept.log, old.log, odd
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetCommitStepHook(KillAtTheSecondKept);
    runBatch();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  ASSERT_EQ(TempFolder::read(out.file("kept.txt")), "> k");
  ASSERT_EQ(TempFolder::read(out.file("old.txt")), "before the run");

  EXPECT_EQ(undo(), kExitAllWritten);
  EXPECT_EQ(outputs(), QStringList({"kept.txt", "old.txt"}));
  EXPECT_EQ(TempFolder::read(out.file("kept.txt")), "also before");
  EXPECT_EQ(TempFolder::read(out.file("old.txt")), "before the run");
  EXPECT_EQ(console.error, "undid run " + journalId() + ": 1 restored · 1 removed · 0 left alone\n");
}

TEST_F(UndoTest, JsonGivesEachFileAndTheCountsOfTheJournal) {
  ASSERT_EQ(runBatch(true), kExitAllWritten);
  const QStringList lines = console.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 5);
  QStringList outcomes;
  for (const QString& line : lines.first(4)) {
    const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
    EXPECT_EQ(object.value("type"), "file");
    outcomes << object.value("outcome").toString();
  }
  EXPECT_EQ(outcomes, QStringList({"replaced", "replaced", "written", "written"}));
  EXPECT_EQ(QJsonDocument::fromJson(lines[3].toUtf8()).object().value("source").toString(),
            sources[3]);
  const QJsonObject summary = QJsonDocument::fromJson(lines[4].toUtf8()).object();
  EXPECT_EQ(summary.value("type"), "summary");
  EXPECT_EQ(summary.value("run").toString(), journalId());
  EXPECT_EQ(summary.value("written").toInt(), 4);
  EXPECT_EQ(summary.value("replaced").toInt(), 2);
  EXPECT_EQ(summary.value("inTrash").toInt(), 2);
  // The journal holds the same lines after its header.
  const QStringList journal =
      QString::fromUtf8(*ReadJournalText(RunJournalFolder(), journalId())).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(journal.mid(1), lines);
  EXPECT_TRUE(console.error.endsWith("4 written · 0 unchanged · 0 failed · 2 replaced, 2 old versions in the trash\n"));
}

TEST(RunsCommandLineTest, UndoAndRunsGoAloneAndTakeAtMostOneRun) {
  struct Case {
    QStringList arguments;
    CommandLine::Mode mode;
    QString runId;
  } cases[] = {
      {{"--undo"}, CommandLine::Mode::Undo, ""},
      {{"--undo", "20261213-141111-250-42"}, CommandLine::Mode::Undo, "20261213-141111-250-42"},
      {{"--runs"}, CommandLine::Mode::Runs, ""},
      {{"--undo", "a", "b"}, CommandLine::Mode::UsageError, ""},
      {{"--runs", "--undo"}, CommandLine::Mode::UsageError, ""},
      {{"--undo", "--batch"}, CommandLine::Mode::UsageError, ""},
      {{"--json"}, CommandLine::Mode::UsageError, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CommandLine command =
        ParseCommandLine(QStringList{"quillorn"} + c.arguments, "/", RealFileSystem());
    EXPECT_EQ(command.mode, c.mode) << command.error.toStdString();
    EXPECT_EQ(command.runId, c.runId);
  }
}

}  // namespace
}  // namespace quillorn
