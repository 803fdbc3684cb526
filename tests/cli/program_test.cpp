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

// Holds one finished run; status stays -1 when the process could not be waited for or did not exit
// normally, so any check on the status then fails, and both streams are decoded as UTF-8.
struct Result {
  int status = -1;
  QString out;
  QString error;
};

// Each test gets fresh temporary folders: in holds the sources and is the working directory, so
// relative arguments such as "tree" and "single.csv" resolve there, while config, data and state
// take the place of the XDG folders, so no run touches the user's own settings, data or state.
class ProgramTest : public ::testing::Test {
 protected:
  // The sources differ on purpose: one.log ends with a line break, two.log uses CRLF and has no
  // final break, skipped.md is the file an extension filter leaves out, and single.csv is outside
  // the tree and is given by name.
  void SetUp() override {
    // mkpath makes tree and tree/sub in one call; the writes below need both folders to exist.
    ASSERT_TRUE(QDir(in.path()).mkpath(QStringLiteral("tree/sub")));
    // write gives back the path it wrote, and an empty path means the write failed, hence
    // ASSERT_FALSE on isEmpty.
    ASSERT_FALSE(in.write("tree/one.log", "alpha\nbeta\n").isEmpty());
    ASSERT_FALSE(in.write("tree/sub/two.log", "gamma\r\ndelta").isEmpty());
    ASSERT_FALSE(in.write("tree/skipped.md", "not a log").isEmpty());
    ASSERT_FALSE(in.write("single.csv", "a,b").isEmpty());
  }

  // Runs the program in the sources' folder, without a display.
  Result run(const QStringList& arguments, const QString& data_home = {}) {
    // No input and no output file; an empty data_home means the fixture's own data folder.
    return runWith(arguments, {}, {}, data_home);
  }

  // The same with input on standard input, and standard output sent to a
  // file of its own where one is named.
  Result runWith(const QStringList& arguments, const QByteArray& input,
                 const QString& output_file = {}, const QString& data_home = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these three removed the program finds no display, as a script run over SSH would.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QString::fromLatin1(name));
    environment.insert("XDG_CONFIG_HOME", config.path());
    // A test may name a data folder that cannot be made, for instance one below a plain file, to
    // see how a run copes when the old version of an output cannot be kept.
    environment.insert("XDG_DATA_HOME", data_home.isEmpty() ? data.path() : data_home);
    environment.insert("XDG_STATE_HOME", state.path());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(in.path());
    // Standard output then goes to that file and readAllStandardOutput gives nothing; this is how
    // a full device is put under the program.
    if (!output_file.isEmpty()) process.setStandardOutputFile(output_file);
    process.start(QStringLiteral(QUILLORN_PROGRAM), arguments);
    // The input is written and the channel closed at once; without closeWriteChannel a program
    // reading standard input, as a filter or --files-from - does, would never see its end and the
    // wait below would not return.
    process.write(input);
    process.closeWriteChannel();
    Result result;
    // -1 waits without a time limit; a crash returns the Result as it was, with status -1.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
      return result;
    result.status = process.exitCode();
    // Both streams are read only after the process has finished, so all their output is already
    // buffered.
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.error = QString::fromUtf8(process.readAllStandardError());
    return result;
  }

  // Only the files directly in the output folder, sorted by name; outputs written into subfolders
  // are not listed, which is why tree runs expect just the top-level names.
  QStringList outputs() const { return QDir(out.path()).entryList(QDir::Files, QDir::Name); }

  // Every test ends by checking that the settings folder was never written, whatever mode it ran.
  void TearDown() override {
    EXPECT_TRUE(QDir(config.path()).isEmpty()) << "the settings folder was written";
  }

  TempFolder in, out, config, data, state;
};

TEST_F(ProgramTest, HelpAndVersionPrintToStandardOutputWithoutADisplay) {
  const Result help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  // The help text must carry the batch usage line and go to standard output only.
  EXPECT_TRUE(help.out.contains("--batch --operation NAME --output DIR")) << help.out.toStdString();
  EXPECT_TRUE(help.error.isEmpty()) << help.error.toStdString();

  const Result version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.startsWith("quillorn ")) << version.out.toStdString();
  EXPECT_TRUE(version.error.isEmpty()) << version.error.toStdString();
}

// Each case must fail with status 2, print nothing on standard output, write no output, and give
// exactly one error line that names the option at fault.
TEST_F(ProgramTest, UsageErrorsExitWithTwoAndNameTheOption) {
  struct Case {
    QStringList arguments;
    QString named;
  };
  // In order: an unknown option, an output folder that does not exist, no output folder at all,
  // and the "before" operation given without its --find.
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
    // Exactly one line break means the whole message is one line.
    EXPECT_EQ(result.error.count(u'\n'), 1) << result.error.toStdString();
  }
  EXPECT_TRUE(outputs().isEmpty());
}

TEST_F(ProgramTest, ARunOverAFolderAndAFileWritesEveryOutput) {
  // Extension "log" filters only what the scan of tree finds: one.log and sub/two.log, while
  // skipped.md is left out; single.csv is named directly and is processed all the same, which
  // gives the 3 written.
  const Result result = run({"--batch", "--operation", "line-start", "--text", "> ", "--output",
                             out.path(), "--extension", "log", "tree", "single.csv"});
  EXPECT_EQ(result.status, 0) << result.error.toStdString();
  EXPECT_EQ(result.error, "3 written · 0 unchanged · 0 failed · 0 replaced\n");
  EXPECT_EQ(outputs(), QStringList({"one.txt", "single.txt"}));
  // The prefix also goes before the empty line after the final break, hence the trailing "> ".
  EXPECT_EQ(TempFolder::read(out.file("one.txt")), "> alpha\n> beta\n> ");
  EXPECT_EQ(TempFolder::read(out.file("sub/two.txt")), "> gamma\r\n> delta");
  EXPECT_EQ(TempFolder::read(out.file("single.txt")), "> a,b");
}

TEST_F(ProgramTest, APathThatDoesNotExistFailsWithAMessageAndNothingWritten) {
  // The relative name typo.csv is reported as the absolute path it has in the working directory.
  const Result result = run({"--batch", "--operation", "replace", "--find", "a",
                             "--replace-with", "", "--output", out.path(), "typo.csv"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.error.contains(in.file("typo.csv") + ": no such file or folder"))
      << result.error.toStdString();
  EXPECT_TRUE(result.error.endsWith("0 written · 0 unchanged · 1 failed · 0 replaced\n")) << result.error.toStdString();
  EXPECT_TRUE(outputs().isEmpty());
}

TEST_F(ProgramTest, ADryRunWritesNothingAndPrintsTheCounts) {
  // A dry run writes nothing and prints source, output and a count per file; the count is the
  // number of "a" found, for instance gamma and delta in two.log give 2 + 1 = 3, and "not a log"
  // gives 1.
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
  // A symbolic link that points at itself, so opening it fails.
  ASSERT_TRUE(QFile::link(in.file("loop.log"), in.file("loop.log")));
  // Both runs use the same folders, so the second sees single.txt as the first wrote it and counts
  // it unchanged rather than written.
  for (const bool verbose : {false, true}) {
    QStringList arguments{"--batch", "--operation", "line-end", "--text", ";", "--output",
                          out.path(), "loop.log", "single.csv"};
    if (verbose) arguments.prepend("--verbose");
    const Result result = run(arguments);
    EXPECT_EQ(result.status, 1);
    // SkipEmptyParts drops the empty part after the final line break, leaving exactly the two
    // lines.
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
    // loop.log gives no output, so single.txt is the only file in the output folder.
    EXPECT_EQ(outputs(), QStringList({"single.txt"}));
  }
}

// No trash for the old output (the data folder is a file): the output is
// kept and the run fails, unless --no-trash is given.
TEST_F(ProgramTest, NoTrashReplacesOutputsWhoseOldVersionCannotBeKept) {
  // blocked is a plain file, so blocked + "/data" can never become a folder and the old output has
  // nowhere to be kept.
  const QString blocked = data.write("blocked", "");
  const QString old_output = out.write("single.txt", "old");
  const QStringList arguments{"--batch", "--operation", "line-start", "--text", "> ",
                              "--output", out.path(), "single.csv"};
  // Without --no-trash the run fails with status 1 and leaves the old content as it was.
  const Result kept = run(arguments, blocked + "/data");
  EXPECT_EQ(kept.status, 1);
  EXPECT_EQ(TempFolder::read(old_output), QByteArray("old"));
  EXPECT_TRUE(kept.error.contains("--no-trash replaces them")) << kept.error.toStdString();

  // The same run with --no-trash writes over the old output and succeeds.
  const Result replaced = run(QStringList{"--no-trash"} + arguments, blocked + "/data");
  EXPECT_EQ(replaced.status, 0) << replaced.error.toStdString();
  EXPECT_EQ(TempFolder::read(old_output), QByteArray("> a,b"));
}

// Trees keep their shape below the output folder, so files of one name in
// different folders no longer write one output; --flat gives the one
// folder of the window, where the later file wins.
TEST_F(ProgramTest, FilesFoundInAFolderKeepTheirPathUnlessFlat) {
  ASSERT_TRUE(QDir(in.path()).mkpath("pkgs/a/doc"));
  ASSERT_TRUE(QDir(in.path()).mkpath("pkgs/b/doc"));
  ASSERT_FALSE(in.write("pkgs/a/doc/copyright", "a").isEmpty());
  ASSERT_FALSE(in.write("pkgs/b/doc/copyright", "b").isEmpty());
  const QStringList arguments{"--batch", "--operation", "line-start", "--text", "> ",
                              "-o", out.path(), "pkgs"};
  // Kept in tree form, the outputs land in a/doc and b/doc below the output folder, so nothing
  // appears at its top level.
  const Result tree = run(arguments);
  EXPECT_EQ(tree.status, 0) << tree.error.toStdString();
  EXPECT_EQ(TempFolder::read(out.file("a/doc/copyright.txt")), "> a");
  EXPECT_EQ(TempFolder::read(out.file("b/doc/copyright.txt")), "> b");
  EXPECT_TRUE(outputs().isEmpty());

  // --flat puts both at the top, and --keep-extension keeps the name as it is, here one with no
  // extension; b is written last and wins.
  const Result flat = run(arguments + QStringList{"--flat", "--keep-extension"});
  EXPECT_EQ(flat.status, 0) << flat.error.toStdString();
  EXPECT_EQ(outputs(), QStringList({"copyright"}));
  EXPECT_EQ(TempFolder::read(out.file("copyright")), "> b");
}

// --in-place writes over each source, its old content kept in the trash, so
// --undo brings every source back.
TEST_F(ProgramTest, InPlaceReplacesTheSourcesAndUndoPutsThemBack) {
  // Three sources are replaced: the two .log files of tree and single.csv, which is named
  // directly; skipped.md is filtered out by -e log.
  const Result result = run({"--batch", "--operation", "line-end", "--text", ";", "--in-place",
                             "-e", "log", "tree", "single.csv"});
  EXPECT_EQ(result.status, 0) << result.error.toStdString();
  EXPECT_TRUE(result.error.endsWith("3 replaced, 3 old versions in the trash\n"))
      << result.error.toStdString();
  // The empty line after the final break gets its ";" as well.
  EXPECT_EQ(TempFolder::read(in.file("tree/one.log")), "alpha;\nbeta;\n;");
  EXPECT_EQ(TempFolder::read(in.file("tree/sub/two.log")), "gamma;\r\ndelta;");
  EXPECT_EQ(TempFolder::read(in.file("single.csv")), "a,b;");
  EXPECT_EQ(TempFolder::read(in.file("tree/skipped.md")), "not a log");

  // --undo takes no other argument; it runs with the fixture's same folders, so it can find what
  // the first run kept.
  const Result undone = run({"--undo"});
  EXPECT_EQ(undone.status, 0) << undone.error.toStdString();
  EXPECT_EQ(TempFolder::read(in.file("tree/one.log")), "alpha\nbeta\n");
  EXPECT_EQ(TempFolder::read(in.file("tree/sub/two.log")), "gamma\r\ndelta");
  EXPECT_EQ(TempFolder::read(in.file("single.csv")), "a,b");
}

TEST_F(ProgramTest, BinaryFilesAreSkippedWithALineUnlessBinaryIsGiven) {
  // The archive has NUL bytes among its first bytes and is taken for binary; the UTF-16 file has
  // NULs too but starts with a byte order mark and is read as text.
  ASSERT_FALSE(in.write("tree/archive.gz", QByteArray("\x1f\x8b\x08\0\0\0", 6)).isEmpty());
  ASSERT_FALSE(in.write("tree/utf16.log", QByteArray("\xff\xfeh\0i\0", 6)).isEmpty());
  const QStringList arguments{"--batch", "--operation", "line-start", "--text", "> ",
                              "-o", out.path(), "tree"};
  const Result skipped = run(arguments);
  EXPECT_EQ(skipped.status, 0) << skipped.error.toStdString();
  const QStringList lines = skipped.error.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2) << skipped.error.toStdString();
  EXPECT_EQ(lines[0], "quillorn: " + in.file("tree/archive.gz") +
                          ": binary file (a NUL byte near its start), skipped; --binary "
                          "processes it");
  // Four written: one.log, skipped.md, sub/two.log and utf16.log; the archive is the one skipped.
  EXPECT_EQ(lines[1], "4 written · 0 unchanged · 0 failed · 0 replaced · 1 skipped");
  EXPECT_FALSE(QFile::exists(out.file("archive.txt")));
  // The UTF-16 source comes out as UTF-8, its byte order mark kept in UTF-8 form.
  EXPECT_EQ(TempFolder::read(out.file("utf16.txt")), "\xef\xbb\xbf> hi");

  const Result processed = run(arguments + QStringList{"--binary"});
  EXPECT_EQ(processed.status, 0) << processed.error.toStdString();
  EXPECT_TRUE(QFile::exists(out.file("archive.txt")));
}

// Names from another program, one a line or NUL-separated, from a file or
// from standard input; a relative name keeps its folders below the output
// folder.
TEST_F(ProgramTest, FilesFromAListOrStandardInputAreProcessed) {
  const QStringList arguments{"--batch", "--operation", "line-start", "--text", "> ",
                              "-o", out.path()};
  // The list gives names relative to the working directory, and tree/sub/two.log keeps tree/sub
  // below the output folder.
  const QString list = in.write("list.txt", "tree/sub/two.log\nsingle.csv\n");
  const Result from_file = run(arguments + QStringList{"--files-from", list});
  EXPECT_EQ(from_file.status, 0) << from_file.error.toStdString();
  EXPECT_EQ(TempFolder::read(out.file("tree/sub/two.txt")), "> gamma\r\n> delta");
  EXPECT_EQ(TempFolder::read(out.file("single.txt")), "> a,b");

  // The length is given explicitly; this name holds a line break, so only a NUL-separated list can
  // name it.
  const QByteArray odd_name("line\nbreak.log", 14);
  ASSERT_FALSE(in.write(QString::fromUtf8(odd_name), "odd").isEmpty());
  // "-" reads the list from standard input and -0 splits it on NULs; --flat puts one.txt at the
  // top even though its name starts with "./tree".
  const Result from_input = runWith(arguments + QStringList{"--files-from", "-", "-0", "--flat"},
                                    QByteArray("./tree/one.log\0", 15) + odd_name + '\0');
  EXPECT_EQ(from_input.status, 0) << from_input.error.toStdString();
  EXPECT_EQ(TempFolder::read(out.file("one.txt")), "> alpha\n> beta\n> ");
  EXPECT_EQ(TempFolder::read(out.file("line\nbreak.txt")), "> odd");

  // A list that cannot be read fails the run with status 1 and a message naming it.
  const Result unreadable = run(arguments + QStringList{"--files-from", "no-such-list"});
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_TRUE(unreadable.error.contains("no-such-list: File not found")) << unreadable.error.toStdString();
}

TEST_F(ProgramTest, ADashAloneFiltersStandardInputToStandardOutput) {
  // Filtering needs no output folder; the transformed text goes to standard output and nothing
  // else is written.
  const Result result =
      runWith({"--batch", "--operation", "replace", "--find", "colour", "--replace-with", "color",
               "-"},
              "colour\ncolours\n");
  EXPECT_EQ(result.status, 0) << result.error.toStdString();
  EXPECT_EQ(result.out, "color\ncolors\n");
  EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
  EXPECT_TRUE(outputs().isEmpty());
  // The state folder must stay empty after a filter run.
  EXPECT_TRUE(QDir(state.path()).isEmpty()) << "a filter leaves no journal";
}

// Finding nothing to do is a failure a script can see, with a message.
TEST_F(ProgramTest, NoFileFoundFailsWithAMessage) {
  // The two extensions are given as ".doc" and "odt", and the message lists both as "*.doc,
  // *.odt".
  const Result result = run({"--batch", "--operation", "line-start", "--text", "> ", "-o",
                             out.path(), "-e", ".doc", "-e", "odt", "tree"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.error.startsWith("quillorn: no file found (folders were scanned for *.doc, *.odt)\n"))
      << result.error.toStdString();
}

// --extension takes the dot or not, and several extensions, in one pass
// over the tree.
TEST_F(ProgramTest, SeveralExtensionsWithOrWithoutTheirDot) {
  // -n makes this a dry run; .log and md together find all three files of tree, one printed line
  // each.
  const Result result = run({"--batch", "--operation", "line-start", "--text", "> ", "-o",
                             out.path(), "-e", ".log", "-e", "md", "-n", "tree"});
  EXPECT_EQ(result.status, 0) << result.error.toStdString();
  EXPECT_EQ(result.out.count(u'\n'), 3) << result.out.toStdString();
  EXPECT_TRUE(result.out.contains(in.file("tree/skipped.md"))) << result.out.toStdString();
  EXPECT_TRUE(outputs().isEmpty());
}

// Each output written by several sources is named; a name with a line
// break is quoted, or printed as it is between NULs with -0.
TEST_F(ProgramTest, ADryRunNamesSharedOutputsAndQuotesNamesThatNeedIt) {
  // single.md and single.csv both map to single.txt, and a name with a line break needs quoting.
  ASSERT_FALSE(in.write("single.md", "b").isEmpty());
  ASSERT_FALSE(in.write(QStringLiteral("two\nlines.csv"), "c").isEmpty());
  const QStringList arguments{"--batch", "--operation", "line-start", "--text", "> ", "-o",
                              out.path(), "-n", "single.csv", "single.md", "two\nlines.csv"};
  const Result result = run(arguments);
  EXPECT_EQ(result.status, 0) << result.error.toStdString();
  const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3) << result.out.toStdString();
  // "\\n" puts a backslash and an n into the expected paths, as the quoted $'...' form prints
  // them.
  EXPECT_EQ(lines[2], "$'" + in.file("two\\nlines.csv") + "'\t$'" + out.file("two\\nlines.txt") +
                          "'\t1");
  // The shared output is named once on standard error, with its sources in the order they would be
  // written.
  EXPECT_TRUE(result.error.contains("quillorn: " + out.file("single.txt") +
                                    ": would be written by 2 files, the last one winning: " +
                                    in.file("single.csv") + ", " + in.file("single.md")))
      << result.error.toStdString();

  const Result nul = run(arguments + QStringList{"-0"});
  EXPECT_EQ(nul.status, 0) << nul.error.toStdString();
  // With -0 the fields are printed as they are, each ended by a NUL, line break included.
  EXPECT_TRUE(nul.out.endsWith(in.file("two\nlines.csv") + QChar(u'\0') +
                               out.file("two\nlines.txt") + QChar(u'\0') + "1" + QChar(u'\0')));
  EXPECT_TRUE(outputs().isEmpty());
}

// An output folder inside the folder scanned is never scanned itself, so a
// second run does not take the first run's outputs for sources.
TEST_F(ProgramTest, TheOutputFolderIsNeverScanned) {
  // The output folder is tree/results, inside the tree scanned.
  const QStringList arguments{"--batch", "--operation", "line-start", "--text", "> ",
                              "-o", "tree/results", "tree"};
  ASSERT_TRUE(QDir(in.path()).mkdir("tree/results"));
  for (int round = 0; round < 2; ++round) {
    const Result result = run(arguments);
    EXPECT_EQ(result.status, 0) << result.error.toStdString();
    // The first round writes 3 outputs; the second finds them already in place, so either start is
    // accepted.
    EXPECT_TRUE(result.error.startsWith("3 written") || result.error.startsWith("0 written"))
        << result.error.toStdString();
  }
  // Had the output folder been scanned, the second round would have made results/results.
  EXPECT_FALSE(QFile::exists(in.file("tree/results/results/one.txt")));
  EXPECT_EQ(TempFolder::read(in.file("tree/results/one.txt")), "> alpha\n> beta\n> ");

  // The output folder tree contains the folder asked for, so tree/sub is refused with status 1.
  const Result inside = run({"--batch", "--operation", "line-start", "--text", "> ",
                             "-o", "tree", "tree/sub"});
  EXPECT_EQ(inside.status, 1);
  EXPECT_TRUE(inside.error.startsWith("quillorn: " + in.file("tree/sub") +
                                      ": is the output folder or inside it; not scanned\n"))
      << inside.error.toStdString();
}

// A line lost on a full device is no success.
TEST_F(ProgramTest, AFailedWriteToStandardOutputMakesTheStatusNonZero) {
  // On /dev/full every write to standard output fails; help, a dry run and a filter must each then
  // exit with status 1.
  const Result help = runWith({"--help"}, {}, "/dev/full");
  EXPECT_EQ(help.status, 1);
  EXPECT_TRUE(help.error.contains("write error")) << help.error.toStdString();

  const Result dry = runWith({"--batch", "--operation", "line-start", "--text", "> ", "-o",
                              out.path(), "-n", "single.csv"},
                             {}, "/dev/full");
  EXPECT_EQ(dry.status, 1);

  const Result filter =
      runWith({"--batch", "--operation", "line-start", "--text", "> ", "-"}, "x", "/dev/full");
  EXPECT_EQ(filter.status, 1);
}

// -j sets how many threads read ahead; the result is the same.
TEST_F(ProgramTest, JobsChangeNothingButTheThreads) {
  // One thread and four must give the same outputs.
  for (const QString jobs : {"1", "4"}) {
    const Result result = run({"--batch", "--operation", "line-start", "--text", "> ", "-j",
                               jobs, "-o", out.path(), "--flat", "tree"});
    EXPECT_EQ(result.status, 0) << result.error.toStdString();
    EXPECT_EQ(TempFolder::read(out.file("two.txt")), "> gamma\r\n> delta");
  }
}

// The option meant as a value is no value: nothing is written.
TEST_F(ProgramTest, AnOptionWhereAValueBelongsIsAUsageError) {
  // "--dry-run" stands where the value of --replace-with belongs, so the run stops with status 2
  // and the pointer to --help.
  const Result result = run({"--batch", "--operation", "replace", "--find", "a", "--replace-with",
                             "--dry-run", "-o", out.path(), "single.csv"});
  EXPECT_EQ(result.status, 2);
  EXPECT_TRUE(result.error.endsWith("Try 'quillorn --help'\n")) << result.error.toStdString();
  EXPECT_TRUE(outputs().isEmpty());
}

TEST_F(ProgramTest, TheWindowWithoutADisplayKeepsItsPlainMessage) {
  // Without --batch the program wants its window; with no display it fails with status 1 and a
  // plain message.
  const Result result = run({"single.csv"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.error.contains("needs a graphical display")) << result.error.toStdString();
}

}  // namespace
}  // namespace quillorn
