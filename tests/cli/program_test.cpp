// The real program in a subprocess, as a script or a terminal user runs it:
// help and version, usage errors with status 2, and batch runs with their
// outputs, lines and statuses. No display is offered, and the settings
// folder must stay untouched.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "support/temp_files.h"

namespace quillorn {
namespace {

using testing::TempFolder;

struct Result {
  int status = -1;
  QString out;
  QString error;
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir(in.path()).mkpath(QStringLiteral("tree/sub")));
    ASSERT_FALSE(in.write("tree/one.log", "alpha\nbeta\n").isEmpty());
    ASSERT_FALSE(in.write("tree/sub/two.log", "gamma\r\ndelta").isEmpty());
    ASSERT_FALSE(in.write("tree/skipped.md", "not a log").isEmpty());
    ASSERT_FALSE(in.write("single.csv", "a,b").isEmpty());
  }

  // Runs the program in the sources' folder, without a display.
  Result run(const QStringList& arguments, const QString& data_home = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QString::fromLatin1(name));
    environment.insert("XDG_CONFIG_HOME", config.path());
    environment.insert("XDG_DATA_HOME", data_home.isEmpty() ? data.path() : data_home);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(in.path());
    process.start(QStringLiteral(QUILLORN_PROGRAM), arguments);
    Result result;
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
      return result;
    result.status = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.error = QString::fromUtf8(process.readAllStandardError());
    return result;
  }

  QStringList outputs() const { return QDir(out.path()).entryList(QDir::Files, QDir::Name); }

  void TearDown() override {
    EXPECT_TRUE(QDir(config.path()).isEmpty()) << "the settings folder was written";
  }

  TempFolder in, out, config, data;
};

TEST_F(ProgramTest, HelpAndVersionPrintToStandardOutputWithoutADisplay) {
  const Result help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.contains("--batch --operation NAME --output DIR")) << help.out.toStdString();
  EXPECT_TRUE(help.error.isEmpty()) << help.error.toStdString();

  const Result version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.startsWith("quillorn ")) << version.out.toStdString();
  EXPECT_TRUE(version.error.isEmpty()) << version.error.toStdString();
}

TEST_F(ProgramTest, UsageErrorsExitWithTwoAndNameTheOption) {
  struct Case {
    QStringList arguments;
    QString named;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "frobnicate"},
      {{"--batch", "--operation", "line-start", "--text", "> ", "--output", "no-such-folder",
        "single.csv"},
       "--output"},
      {{"--batch", "--operation", "line-start", "--text", "> ", "single.csv"}, "--output"},
      {{"--batch", "--operation", "before", "--text", "x", "--output", out.path(), "single.csv"},
       "--find"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    const Result result = run(c.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.error.contains(c.named)) << result.error.toStdString();
    EXPECT_EQ(result.error.count(u'\n'), 1) << result.error.toStdString();
  }
  EXPECT_TRUE(outputs().isEmpty());
}

TEST_F(ProgramTest, ARunOverAFolderAndAFileWritesEveryOutput) {
  const Result result = run({"--batch", "--operation", "line-start", "--text", "> ", "--output",
                             out.path(), "--extension", "log", "tree", "single.csv"});
  EXPECT_EQ(result.status, 0) << result.error.toStdString();
  EXPECT_EQ(result.error, "3 written · 0 unchanged · 0 failed · 0 replaced\n");
  EXPECT_EQ(outputs(), QStringList({"one.txt", "single.txt"}));
  EXPECT_EQ(TempFolder::read(out.file("one.txt")), "> alpha\n> beta\n> ");
  EXPECT_EQ(TempFolder::read(out.file("sub/two.txt")), "> gamma\r\n> delta");
  EXPECT_EQ(TempFolder::read(out.file("single.txt")), "> a,b");
}

TEST_F(ProgramTest, APathThatDoesNotExistFailsWithAMessageAndNothingWritten) {
  const Result result = run({"--batch", "--operation", "replace", "--find", "a",
                             "--replace-with", "", "--output", out.path(), "typo.csv"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.error.contains(in.file("typo.csv") + ": no such file or folder"))
      << result.error.toStdString();
  EXPECT_TRUE(result.error.endsWith("0 written · 0 unchanged · 1 failed · 0 replaced\n")) << result.error.toStdString();
  EXPECT_TRUE(outputs().isEmpty());
}

TEST_F(ProgramTest, ADryRunWritesNothingAndPrintsTheCounts) {
  const Result result = run({"--batch", "--operation", "after", "--find", "a", "--text", "!",
                             "--output", out.path(), "--dry-run", "tree", "single.csv"});
  EXPECT_EQ(result.status, 0) << result.error.toStdString();
  // Every file of the tree, folder by folder, then the file given.
  EXPECT_EQ(result.out, in.file("tree/one.log") + "\t" + out.file("one.txt") + "\t3\n" +
                            in.file("tree/skipped.md") + "\t" + out.file("skipped.txt") + "\t1\n" +
                            in.file("tree/sub/two.log") + "\t" + out.file("sub/two.txt") + "\t3\n" +
                            in.file("single.csv") + "\t" + out.file("single.txt") + "\t1\n");
  EXPECT_TRUE(outputs().isEmpty());
}

// A link that points at itself cannot be read; the run says so in one
// conventional line naming the file, and goes on. --verbose adds the
// procedure and step.
TEST_F(ProgramTest, AnUnreadableSourceFailsWithItsLineAndStatusOne) {
  ASSERT_TRUE(QFile::link(in.file("loop.log"), in.file("loop.log")));
  for (const bool verbose : {false, true}) {
    QStringList arguments{"--batch", "--operation", "line-end", "--text", ";", "--output",
                          out.path(), "loop.log", "single.csv"};
    if (verbose) arguments.prepend("--verbose");
    const Result result = run(arguments);
    EXPECT_EQ(result.status, 1);
    const QStringList lines = result.error.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << result.error.toStdString();
    const QString expected = "quillorn: " + in.file("loop.log") + ": Path not found";
    if (verbose)
      EXPECT_EQ(lines[0], expected + " (in Tallowin2021/08/31.Form1.PushButton2_Click at step 202)");
    else
      EXPECT_EQ(lines[0], expected);
    // The second run finds single.txt as the first wrote it.
    EXPECT_EQ(lines[1], verbose ? "0 written · 1 unchanged · 1 failed · 0 replaced"
                                : "1 written · 0 unchanged · 1 failed · 0 replaced");
    EXPECT_EQ(outputs(), QStringList({"single.txt"}));
  }
}

// No trash for the old output (the data folder is a file): the output is
// kept and the run fails, unless --no-trash is given.
TEST_F(ProgramTest, NoTrashReplacesOutputsWhoseOldVersionCannotBeKept) {
  const QString blocked = data.write("blocked", "");
  const QString old_output = out.write("single.txt", "old");
  const QStringList arguments{"--batch", "--operation", "line-start", "--text", "> ",
                              "--output", out.path(), "single.csv"};
  const Result kept = run(arguments, blocked + "/data");
  EXPECT_EQ(kept.status, 1);
  EXPECT_EQ(TempFolder::read(old_output), QByteArray("old"));
  EXPECT_TRUE(kept.error.contains("--no-trash replaces them")) << kept.error.toStdString();

  const Result replaced = run(QStringList{"--no-trash"} + arguments, blocked + "/data");
  EXPECT_EQ(replaced.status, 0) << replaced.error.toStdString();
  EXPECT_EQ(TempFolder::read(old_output), QByteArray("> a,b"));
}

TEST_F(ProgramTest, TheWindowWithoutADisplayKeepsItsPlainMessage) {
  const Result result = run({"single.csv"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.error.contains("needs a graphical display")) << result.error.toStdString();
}

}  // namespace
}  // namespace quillorn
