// The batch run without a window, in process: the list it collects, the
// answers it gives the run, the lines it prints and the status it returns.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cstdlib>

#include "batch/batch_steps.h"
#include "cli/batch_mode.h"
#include "cli/command_line.h"
#include "file_list/add_folder_steps.h"
#include "platform/event_pump.h"
#include "platform/failure.h"
#include "platform/interruption.h"
#include "support/recording_console.h"
#include "support/scripted_event_pump.h"
#include "support/scripted_file_system.h"
#include "support/temp_files.h"
#include "text_ops/operations.h"

namespace quillorn {
namespace {

using testing::RecordingConsole;
using testing::TempFolder;

// The disk, where examining what one chosen file is fails.
class FileSystemWithBadEntry : public testing::ScriptedFileSystem {
 public:
  QString badPath;
  PathKind pathKind(const QString& path) override {
    if (path == badPath) throw Failure(FailureKind::InputOutputError);
    return ScriptedFileSystem::pathKind(path);
  }
  // The listing reports no type for the bad file, so the scan asks for its
  // kind.
  QList<ListedFile> regularFilesMatching(const QString& folder, const QString& pattern) override {
    QList<ListedFile> listed = ScriptedFileSystem::regularFilesMatching(folder, pattern);
    for (ListedFile& file : listed)
      if (QDir::cleanPath(folder + u'/' + file.name) == QDir::cleanPath(badPath))
        file.kind.reset();
    return listed;
  }
};

// Sources in "in" (two .log files in a tree, one .md, one file without a
// dot) and an empty output folder.
class BatchModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir(in.path()).mkpath(QStringLiteral("logs/deeper")));
    a = in.write(QStringLiteral("logs/a.log"), "one\ntwo\n");
    b = in.write(QStringLiteral("logs/deeper/b.log"), "three\r\nfour");
    notes = in.write(QStringLiteral("notes.md"), "colour, colour");
    ASSERT_FALSE(a.isEmpty() || b.isEmpty() || notes.isEmpty());
  }

  int run(const Operation& operation, const QStringList& paths, const QString& extension = {},
          bool dry = false, bool verbose = false) {
    const BatchOptions options{operation, out.path(), extension.isEmpty() ? QStringList() : QStringList{extension}, dry, verbose, paths};
    return RunBatchMode(options, files, pump, console);
  }

  QStringList outputs() const { return QDir(out.path()).entryList(QDir::Files, QDir::Name); }
  QByteArray output(const QString& name) const { return TempFolder::read(out.file(name)); }
  QStringList errorLines() const { return console.error.split(u'\n', Qt::SkipEmptyParts); }

  TempFolder in, out;
  QString a, b, notes;
  FileSystemWithBadEntry files;
  testing::ScriptedEventPump pump;
  RecordingConsole console;
};

// A file found in a folder keeps its place below that folder; a file
// given by name goes straight into the output folder.
TEST_F(BatchModeTest, FoldersAreScannedForTheExtensionAndFilesTakenAsGiven) {
  EXPECT_EQ(run(op::AddToLineStarts{"> "}, {in.file("logs/"), notes}, "log"), kExitAllWritten);
  EXPECT_EQ(outputs(), QStringList({"a.txt", "notes.txt"}));
  EXPECT_EQ(output("a.txt"), "> one\n> two\n> ");
  EXPECT_EQ(output("deeper/b.txt"), "> three\r\n> four");
  EXPECT_EQ(output("notes.txt"), "> colour, colour");
  EXPECT_EQ(errorLines(), QStringList({"3 written · 0 unchanged · 0 failed · 0 replaced"}));
  EXPECT_TRUE(console.out.isEmpty());
}

TEST_F(BatchModeTest, WithoutExtensionAFolderGivesEveryFile) {
  EXPECT_EQ(run(op::PrependLineBreak{}, {in.path()}), kExitAllWritten);
  EXPECT_EQ(outputs(), QStringList({"notes.txt"}));
  EXPECT_EQ(output("logs/a.txt"), "\none\ntwo\n");
  EXPECT_EQ(output("logs/deeper/b.txt"), "\r\nthree\r\nfour");
}

// Each operation reaches the run with the command line's texts in their
// own roles.
TEST_F(BatchModeTest, EveryOperationGetsItsOwnTextsFromTheCommandLine) {
  const QByteArray source = "a,b\nc,d";
  const QString path = in.write(QStringLiteral("source.csv"), source);
  const Operation operations[] = {
      op::AddToLineStarts{"S"},      op::AddToLineEnds{"E"},
      op::InsertBeforeEach{"X", ","}, op::InsertAfterEach{"X", ","},
      op::PrependText{"T"},           op::PrependLineBreak{},
      op::FindAndReplace{",", ";;"},  op::FindAndReplace{",", ""},
  };
  for (const Operation& operation : operations) {
    SCOPED_TRACE(int(IdOf(operation)));
    EXPECT_EQ(run(operation, {path}), kExitAllWritten) << console.error.toStdString();
    EXPECT_EQ(output("source.txt"), TransformText(operation, source).toUtf8());
  }
}

TEST_F(BatchModeTest, APathThatDoesNotExistIsReportedCountedAndNotWritten) {
  const QString missing = in.file("missing.log");
  EXPECT_EQ(run(op::AddToLineStarts{"> "}, {missing, notes}), kExitSomeFailed);
  EXPECT_EQ(outputs(), QStringList({"notes.txt"}));
  EXPECT_EQ(errorLines(), QStringList({"quillorn: " + missing + ": no such file or folder",
                                       "1 written · 0 unchanged · 1 failed · 0 replaced"}));
}

TEST_F(BatchModeTest, AFailureIsOneLineNamingTheSourceAndOnlyThatFileCountsFailed) {
  files.beforeRead = [&](const QString& path) {
    if (path == b) throw Failure(FailureKind::InputOutputError);
  };
  EXPECT_EQ(run(op::AddToLineEnds{";"}, {a, b, notes}), kExitSomeFailed);
  EXPECT_EQ(outputs(), QStringList({"a.txt", "notes.txt"}));
  EXPECT_EQ(errorLines(),
            QStringList({"quillorn: " + b + ": Device I/O error", "2 written · 0 unchanged · 1 failed · 0 replaced"}));
}

// A write that fails names the output, not the source it was made from.
TEST_F(BatchModeTest, AFailedWriteNamesTheOutput) {
  const QString refused = out.file("notes.txt");
  files.beforeWrite = [&](const QString& path) {
    if (path == refused) throw Failure(FailureKind::PermissionDenied);
  };
  EXPECT_EQ(run(op::AddToLineEnds{";"}, {a, notes}), kExitSomeFailed);
  EXPECT_EQ(outputs(), QStringList({"a.txt"}));
  EXPECT_EQ(errorLines(),
            QStringList({"quillorn: " + refused + ": Permission denied", "1 written · 0 unchanged · 1 failed · 0 replaced"}));
}

TEST_F(BatchModeTest, VerboseAlsoNamesTheProcedureAndStep) {
  files.beforeRead = [](const QString&) { throw Failure(FailureKind::InputOutputError); };
  EXPECT_EQ(run(op::AddToLineEnds{";"}, {notes}, {}, false, true), kExitSomeFailed);
  EXPECT_EQ(errorLines(), QStringList({"quillorn: " + notes + ": Device I/O error (in " +
                                           batch_step::kProcedure + " at step 202)",
                                       "0 written · 0 unchanged · 1 failed · 0 replaced"}));
}

// A file without a dot is written under its whole name with ".txt" added:
// it counts as written, and a note says what name it got.
TEST_F(BatchModeTest, ANameWithoutExtensionIsWrittenCountedAndNoted) {
  const QString readme = in.write(QStringLiteral("README"), "hi");
  EXPECT_EQ(run(op::PrependText{"> "}, {readme}), kExitAllWritten);
  EXPECT_EQ(output("README.txt"), "> hi");
  EXPECT_EQ(errorLines(),
            QStringList({"quillorn: " + readme +
                             ": no extension to replace; written with .txt added to the whole name",
                         "1 written · 0 unchanged · 0 failed · 0 replaced"}));
}

TEST_F(BatchModeTest, ADryRunWritesNothingAndPrintsOutputPathsAndCounts) {
  const QString folder = out.path();
  EXPECT_EQ(run(op::AddToLineStarts{"> "}, {in.file("logs"), notes}, "log", true),
            kExitAllWritten);
  EXPECT_TRUE(outputs().isEmpty());
  EXPECT_EQ(console.out, a + "\t" + folder + "/a.txt\t3\n" + b + "\t" + folder +
                             "/deeper/b.txt\t2\n" + notes + "\t" + folder + "/notes.txt\t1\n");
  EXPECT_EQ(errorLines(), QStringList({"3 would be written, 0 failed"}));

  console = RecordingConsole();
  EXPECT_EQ(run(op::FindAndReplace{"colour", "color"}, {notes, in.file("gone.md")}, {}, true),
            kExitSomeFailed);
  EXPECT_EQ(console.out, notes + "\t" + folder + "/notes.txt\t2\n");
  EXPECT_TRUE(outputs().isEmpty());
}

// With --diff a dry run prints what each file would become, as diff -u
// would between the source as read and the output, and still writes
// nothing.
TEST_F(BatchModeTest, ADryRunDiffShowsEachChangeAndWritesNothing) {
  const QString odd = in.write(QStringLiteral("odd.md"), "x\xff\x1b[2J\n");
  BatchOptions options{op::AddToLineEnds{";"}, out.path(), {}, true, false, {b, odd, notes}};
  options.diff = true;
  options.colour = BatchOptions::Colour::Never;
  console.terminal = true;  // the progress line must not run into the diff
  const QStringList sources_before = QDir(in.path()).entryList(QDir::Files);
  EXPECT_EQ(RunBatchMode(options, files, pump, console), kExitAllWritten);
  EXPECT_TRUE(outputs().isEmpty());
  EXPECT_EQ(QDir(in.path()).entryList(QDir::Files), sources_before);
  const QString folder = out.path();
  EXPECT_EQ(console.out,
            "--- " + b + "\n+++ " + folder + "/b.txt\n@@ -1,2 +1,2 @@\n"
            "-three\\r\n-four\n\\ No newline at end of file\n"
            "+three;\\r\n+four;\n\\ No newline at end of file\n"
            "--- " + odd + "\n+++ " + folder + "/odd.txt\n@@ -1 +1,2 @@\n"
            "-x\\xff\\x1b[2J\n+x\\xff\\x1b[2J;\n+;\n\\ No newline at end of file\n"
            "--- " + notes + "\n+++ " + folder + "/notes.txt\n@@ -1 +1 @@\n"
            "-colour, colour\n\\ No newline at end of file\n"
            "+colour, colour;\n\\ No newline at end of file\n");
  EXPECT_TRUE(console.error.endsWith("3 would be written, 0 failed\n"));

  // Colour as asked: always, or never, whatever the terminal; auto asks the
  // console, which here takes none.
  for (const auto colour : {BatchOptions::Colour::Always, BatchOptions::Colour::Never,
                            BatchOptions::Colour::Auto}) {
    console = RecordingConsole();
    options.paths = {notes};
    options.colour = colour;
    EXPECT_EQ(RunBatchMode(options, files, pump, console), kExitAllWritten);
    const bool coloured = colour == BatchOptions::Colour::Always;
    EXPECT_EQ(console.out.contains("\x1b[31m-colour, colour\x1b[0m\n"), coloured);
    EXPECT_EQ(console.out.contains("\x1b["), coloured);
  }
  EXPECT_TRUE(outputs().isEmpty());
}

TEST_F(BatchModeTest, ADryRunDiffReportsAReadFailureAndPrintsNothingForIt) {
  files.beforeRead = [this](const QString& path) {
    if (path == a) throw Failure(FailureKind::PermissionDenied);
  };
  BatchOptions options{op::PrependText{"T"}, out.path(), {}, true, false, {a, notes}};
  options.diff = true;
  EXPECT_EQ(RunBatchMode(options, files, pump, console), kExitSomeFailed);
  EXPECT_FALSE(console.out.contains(a));
  EXPECT_TRUE(console.out.contains("+Tcolour, colour"));
  EXPECT_EQ(errorLines(), QStringList({"quillorn: " + a + ": Permission denied",
                                       "1 would be written, 1 failed"}));
  EXPECT_TRUE(outputs().isEmpty());
}

TEST_F(BatchModeTest, ADryRunReportsAReadFailureAtTheStepTheRunWould) {
  files.beforeRead = [](const QString&) { throw Failure(FailureKind::PermissionDenied); };
  EXPECT_EQ(run(op::FindAndReplace{"o", "0"}, {notes}, {}, true), kExitSomeFailed);
  EXPECT_TRUE(console.out.isEmpty());
  EXPECT_EQ(errorLines(), QStringList({"quillorn: " + notes + ": Permission denied",
                                       "0 would be written, 1 failed"}));
}

// Finding nothing is no success: a script must not take it for one.
TEST_F(BatchModeTest, AFolderWithNothingToProcessSaysSoAndFails) {
  EXPECT_EQ(run(op::AddToLineStarts{"> "}, {in.path()}, "doc"), kExitSomeFailed);
  EXPECT_EQ(errorLines(), QStringList({"quillorn: no file found (folders were scanned for *.doc)",
                                       "0 written · 0 unchanged · 0 failed · 0 replaced"}));
}

TEST_F(BatchModeTest, AScanFailureNamesTheFileAndCountsAsFailed) {
  files.badPath = a;
  EXPECT_EQ(run(op::AddToLineStarts{"> "}, {in.path()}, "log", false, true), kExitSomeFailed);
  EXPECT_EQ(output("logs/deeper/b.txt"), "> three\r\n> four");
  EXPECT_FALSE(QFile::exists(out.file("logs/a.txt")));
  EXPECT_EQ(errorLines(), QStringList({"quillorn: " + a + ": Device I/O error (in " +
                                           add_folder_step::kProcedure + " at step 134)",
                                       "1 written · 0 unchanged · 1 failed · 0 replaced"}));
}

// A folder whose path is longer than the system takes cannot be listed:
// its files are not silently missing from the count.
TEST_F(BatchModeTest, AFolderTooDeepToScanIsReportedAndCountsAsFailed) {
  const QString deep = in.file("deep");
  ASSERT_TRUE(QDir().mkpath(deep));
  // Made one level at a time relative to the last, since the whole path is
  // too long to name at once.
  const QString level(250, u'd');
  QString too_deep = deep;
  int fd = ::open(deep.toLocal8Bit().constData(), O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  for (int depth = 0; depth < 17; ++depth) {
    ASSERT_EQ(::mkdirat(fd, level.toLatin1().constData(), 0755), 0);
    const int next = ::openat(fd, level.toLatin1().constData(), O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    ASSERT_GE(next, 0);
    fd = next;
    too_deep += u'/' + level;
  }
  ::close(::openat(fd, "lost.log", O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
  ::close(fd);

  EXPECT_EQ(run(op::AddToLineStarts{"> "}, {deep}, "log"), kExitSomeFailed);
  const QStringList lines = errorLines();
  ASSERT_EQ(lines.size(), 3) << console.error.toStdString();
  EXPECT_TRUE(lines[0].startsWith("quillorn: " + deep + "/"));
  EXPECT_TRUE(lines[0].endsWith(": path too long to scan; the files below it are left out"));
  EXPECT_EQ(lines[1], "quillorn: no file found (folders were scanned for *.log)");
  EXPECT_EQ(lines[2], "0 written · 0 unchanged · 1 failed · 0 replaced");
  // The tree is too deep for Qt to remove by path.
  ASSERT_EQ(std::system(("rm -rf '" + deep + "'").toLocal8Bit().constData()), 0);
}

// SIGINT or SIGTERM ends the run after the file at hand: that file is
// written whole, no later one is begun, the summary is printed and the
// status says which signal ended it.
TEST_F(BatchModeTest, AnInterruptionEndsTheRunAfterTheFileAtHand) {
  ASSERT_TRUE(CatchInterruptions());
  const QString second = out.file("b.txt");
  files.beforeWrite = [&](const QString& path) {
    if (path == second) ::raise(SIGINT);
  };
  TerminalEventPump terminal;
  const BatchOptions options{op::AddToLineEnds{";"}, out.path(), {}, false, false, {a, b, notes}};
  const int status = RunBatchMode(options, files, terminal, console);
  ReleaseInterruptions();
  EXPECT_EQ(status, kExitInterrupted + SIGINT);
  EXPECT_EQ(outputs(), QStringList({"a.txt", "b.txt"}));
  EXPECT_EQ(output("b.txt"), "three;\r\nfour;");
  EXPECT_EQ(errorLines(), QStringList({"quillorn: interrupted: the file at hand was finished, 1 not reached",
                                       "2 written · 0 unchanged · 0 failed · 0 replaced"}));
}

// Where no trash can keep an output's old version, the output stays as it
// is and its file fails, with one line saying how to replace it anyway;
// --no-trash replaces it.
TEST_F(BatchModeTest, OutputsWhoseOldVersionNoTrashCanKeepAreReplacedOnlyWithNoTrash) {
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  const QString blocked = in.write(QStringLiteral("blocked"), "");
  qputenv("XDG_DATA_HOME", (blocked + "/data").toLocal8Bit());
  for (const bool no_trash : {false, true}) {
    out.write("a.txt", "old a");
    out.write("notes.txt", "old notes");
    console = RecordingConsole();
    BatchOptions options{op::AddToLineEnds{";"}, out.path(), {}, false, false, {a, notes}};
    options.noTrash = no_trash;
    const int status = RunBatchMode(options, files, pump, console);
    if (no_trash) {
      EXPECT_EQ(status, kExitAllWritten);
      EXPECT_EQ(output("a.txt"), "one;\ntwo;\n;");
      EXPECT_EQ(errorLines(), QStringList{"2 written · 0 unchanged · 0 failed · 2 replaced"});
    } else {
      EXPECT_EQ(status, kExitSomeFailed);
      EXPECT_EQ(output("a.txt"), "old a");
      EXPECT_EQ(output("notes.txt"), "old notes");
      const QString not_kept = QStringLiteral(
          ": Not replaced: its old version could not be kept: no trash folder can be used: "
          "Not a directory");
      EXPECT_EQ(errorLines(),
                QStringList({"quillorn: old versions cannot be kept in a trash (no trash folder "
                             "can be used: Not a directory): such outputs are left as they are; "
                             "--no-trash replaces them",
                             "quillorn: " + out.file("a.txt") + not_kept,
                             "quillorn: " + out.file("notes.txt") + not_kept, "0 written · 0 unchanged · 2 failed · 0 replaced"}));
    }
  }
  qputenv("XDG_DATA_HOME", saved);
}

// Two sources with one output name: the later one wins, and the earlier
// one's fresh result is not sent to the trash as if it were the user's old
// output; the output that was there before the run is.
TEST_F(BatchModeTest, AnOutputReplacedLaterInTheSameRunLeavesOnlyTheOldOneInTheTrash) {
  TempFolder data_home;
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", data_home.path().toLocal8Bit());
  const QString twin = in.write(QStringLiteral("notes.log"), "twin");
  out.write("notes.txt", "before the run");

  EXPECT_EQ(run(op::AddToLineStarts{"> "}, {notes, twin}), kExitAllWritten);

  EXPECT_EQ(output("notes.txt"), "> twin");
  const QDir trash(data_home.file("Trash/files"));
  const QStringList kept = trash.entryList(QDir::Files | QDir::Hidden);
  ASSERT_EQ(kept.size(), 1) << kept.join(' ').toStdString();
  EXPECT_EQ(TempFolder::read(trash.filePath(kept[0])), "before the run");
  qputenv("XDG_DATA_HOME", saved);
}

// On a terminal each file redraws one line in place, and the line is erased
// before anything else is printed; elsewhere there is no progress at all.
TEST_F(BatchModeTest, ProgressIsDrawnInPlaceOnlyOnATerminal) {
  EXPECT_EQ(run(op::AddToLineStarts{"> "}, {a, notes}), kExitAllWritten);
  EXPECT_EQ(console.error, "2 written · 0 unchanged · 0 failed · 0 replaced\n");

  console = RecordingConsole();
  console.terminal = true;
  EXPECT_EQ(run(op::AddToLineStarts{"> "}, {a, notes}), kExitAllWritten);
  const QString erase = QStringLiteral("\r\x1b[K");
  EXPECT_EQ(console.error, erase + "1/2 " + a + erase + "2/2 " + notes + erase +
                               "0 written · 2 unchanged · 0 failed · 0 replaced\n");
}

}  // namespace
}  // namespace quillorn
