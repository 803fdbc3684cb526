/*
 * Drives the main window's batch run through its real form: a test adds sources to the file list,
 * picks an operation row and the same-change or per-file option, queues dialog answers and clicks
 * Start. It then checks the prompts and messages recorded by the fixture's scripted dialogs, the
 * `.txt` outputs in the output folder, the progress bar and the window pointer. Sources go to `in`
 * and outputs to `out`. The fixture's `test.files` and `test.pump` let a test make reads or writes
 * fail, or act between steps of a run.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "batch/batch_steps.h"
#include "file_list/file_list_model.h"
#include "platform/error_report.h"
#include "support/temp_files.h"
#include "ui/main_window.h"
#include "ui/main_window_fixture.h"
#include "ui/progress_bar.h"

namespace quillorn {
namespace {

using testing::ShownDialog;
using testing::TempFolder;

// Row indices of the operation selector as `choose()` sets them; `kFind` is given as 8 explicitly,
// so it does not follow on from `kEnter`.
enum Selector { kLineStarts = 0, kLineEnds, kBefore, kAfter, kSeparator, kPrepend, kEnter, kFind = 8 };

class BatchRunTest : public testing::MainWindowTest {
 protected:
  // Every test writes into `out` unless it puts another folder into the field.
  void SetUp() override {
    createForm();
    form->outputFolderField()->setText(out.path());
  }

  // Writes the source into `in`, adds it at the end of the file list, and returns its path; list
  // order is the order the run visits files.
  QString addSource(const QString& name, const QByteArray& bytes) {
    const QString path = in.write(name, bytes);
    form->fileList().append(path);
    return path;
  }
  // With `same_for_all` false the per-file option is checked, so each text prompt is asked once
  // for every file.
  void choose(Selector entry, bool same_for_all = true) {
    form->operationSelector()->setCurrentIndex(entry);
    (same_for_all ? form->sameChangeOption() : form->eachFileOption())->setChecked(true);
  }
  // Answers are taken in queue order by successive prompts; `std::nullopt` stands for cancelling
  // that prompt.
  void answer(std::initializer_list<std::optional<QString>> answers) {
    for (const auto& a : answers) test.dialogs.inputAnswers.push_back(a);
  }
  void start() { form->startButton()->click(); }
  // Outputs keep the source's base name with a `.txt` extension, so `a.doc` is read back as
  // `out/a.txt`.
  QByteArray output(const QString& name) const { return TempFolder::read(out.file(name)); }
  bool outputExists(const QString& name) const { return QFile::exists(out.file(name)); }
  // Only message boxes are returned here; text prompts are read separately through `prompts()`.
  QStringList messages() const { return test.dialogs.messages(); }

  TempFolder in;
  TempFolder out;
};

TEST_F(BatchRunTest, EmptyListOnlySaysSo) {
  // With no files the run shows one message, and the progress bar keeps its resting text "Progress
  // Bar".
  start();
  EXPECT_EQ(messages(), QStringList{"No files added."});
  EXPECT_EQ(form->progressBar()->text(), QStringLiteral("Progress Bar"));
  EXPECT_EQ(form->windowPointer(), WindowPointer::Default);
}

TEST_F(BatchRunTest, OutputFolderMustBeAnExistingFolder) {
  const QString file = addSource("a.doc", "x");
  // The three folders are empty text, the path of an existing file, and a path that does not
  // exist; each gets the same message. `shown` is cleared first so `messages()` holds only this
  // start's output.
  for (const QString& folder : {QString(), file, out.file("missing")}) {
    test.dialogs.shown.clear();
    form->outputFolderField()->setText(folder);
    start();
    EXPECT_EQ(messages(), QStringList{"Folder does not exist. Please select another folder."})
        << folder.toStdString();
  }
  // The folder check comes before any prompt, so none of the three starts asks for text.
  EXPECT_TRUE(test.dialogs.prompts().isEmpty());
}

TEST_F(BatchRunTest, SeparatorDoesNothingButReset) {
  addSource("a.doc", "x");
  choose(kSeparator);
  // The stale text proves that the separator row still resets the bar, although it shows no dialog
  // and writes nothing.
  form->progressBar()->setText("stale");
  start();
  EXPECT_TRUE(test.dialogs.shown.empty());
  EXPECT_EQ(form->progressBar()->text(), QStringLiteral("Progress Bar"));
  EXPECT_FALSE(outputExists("a.txt"));
}

TEST_F(BatchRunTest, NoRecognisedOperationVisitsFilesWithoutWriting) {
  addSource("a.doc", "x");
  // Index -1 leaves no row selected; no output is written, so the final message is "Entry is
  // blank" rather than "Done.".
  form->operationSelector()->setCurrentIndex(-1);
  start();
  EXPECT_FALSE(outputExists("a.txt"));
  EXPECT_EQ(messages(), QStringList{"Entry is blank"});
}

TEST_F(BatchRunTest, SameChangeForAllFilesAsksOnceAndWritesEveryFile) {
  addSource("a.doc", "1\r\n2");
  addSource("b.log", "3\n");
  addSource("c", "4");
  choose(kLineStarts);
  answer({"> "});
  start();
  EXPECT_EQ(test.dialogs.prompts(), QStringList{"Enter text to add: "});
  EXPECT_EQ(test.dialogs.shown.front().title, QStringLiteral("Quillorn"));
  EXPECT_EQ(output("a.txt"), QByteArray("> 1\r\n> 2"));
  // `"3\n"` becomes `"> 3\n> "`: the empty line after a trailing line feed also gets the prefix.
  EXPECT_EQ(output("b.txt"), QByteArray("> 3\n> "));
  EXPECT_EQ(output("c.txt"), QByteArray("> 4"));  // a name without "." is still written
  // The report for the name without an extension comes before "Done.", and `c.txt` is still
  // written.
  EXPECT_EQ(messages(), (QStringList{ApplicationErrorText(batch_step::kProcedure, 142,
                                                          "File name has no extension"),
                                     "Done."}));
  EXPECT_EQ(form->progressBar()->value(), 0);
  EXPECT_EQ(form->windowPointer(), WindowPointer::Default);
}

TEST_F(BatchRunTest, PerFileAsksEachFileAndABlankEntrySkipsOnlyThatFile) {
  addSource("a.doc", "a");
  addSource("b.doc", "b");
  addSource("c.doc", "c");
  choose(kLineEnds, false);
  // The blank second answer skips only `b.doc`; the third file is still asked with its own number.
  answer({"1", "", "3"});
  start();
  EXPECT_EQ(test.dialogs.prompts(),
            (QStringList{"File 1. Enter text to add: ", "File 2. Enter text to add: ",
                         "File 3. Enter text to add: "}));
  EXPECT_EQ(output("a.txt"), QByteArray("a1"));
  EXPECT_FALSE(outputExists("b.txt"));
  EXPECT_EQ(output("c.txt"), QByteArray("c3"));
  EXPECT_EQ(messages(), QStringList{"Done."});
}

TEST_F(BatchRunTest, FinalMessageFollowsTheLastFilesOutput) {
  addSource("a.doc", "a");
  addSource("b.doc", "b");
  choose(kPrepend, false);
  answer({"x", ""});
  // The final message depends on whether the last file's output exists. Here `b.txt` is skipped,
  // so the run ends with "Entry is blank" even though `a.txt` was written.
  start();
  EXPECT_EQ(messages(), QStringList{"Entry is blank"});

  // A blank entry for all files writes nothing, but an output left from an
  // earlier run still counts.
  test.dialogs.shown.clear();
  choose(kPrepend, true);
  answer({""});
  // A blank answer for all files writes nothing, so `a.txt` keeps "xa" from the first run. The
  // pre-written `b.txt` makes the run end with "Done.".
  out.write("b.txt", "earlier");
  start();
  EXPECT_EQ(output("a.txt"), QByteArray("xa"));
  EXPECT_EQ(messages(), QStringList{"Done."});
}

TEST_F(BatchRunTest, CancelSkipsTheRestWithoutAFinalMessage) {
  addSource("a.doc", "a");
  addSource("b.doc", "b");
  addSource("c.doc", "c");
  choose(kPrepend, false);
  // Cancelling at file 2 stops every later prompt: only two prompts are shown and no final message
  // appears.
  answer({"x", std::nullopt});
  start();
  EXPECT_EQ(output("a.txt"), QByteArray("xa"));
  EXPECT_FALSE(outputExists("b.txt"));
  EXPECT_FALSE(outputExists("c.txt"));
  EXPECT_EQ(test.dialogs.prompts().size(), 2);
  EXPECT_TRUE(messages().isEmpty());
  // Six pumps are counted for three files, although files 2 and 3 write nothing.
  EXPECT_EQ(test.pump.calls, 6);  // the loop still ran to its end
  EXPECT_EQ(form->progressBar()->text(), QStringLiteral("Progress Bar"));
}

TEST_F(BatchRunTest, InsertAsksYThenXWithThePerFilePrefix) {
  addSource("a.doc", "a-b-c");
  choose(kBefore, false);
  // The y text is asked first and x second; x is inserted before each y, so "a-b-c" becomes
  // "a+-b+-c".
  answer({"-", "+"});
  start();
  EXPECT_EQ(test.dialogs.prompts(), (QStringList{"File 1. Enter y: ", "File 1. Enter x: "}));
  EXPECT_EQ(output("a.txt"), QByteArray("a+-b+-c"));
}

TEST_F(BatchRunTest, EveryOperationWritesItsResult) {
  struct Case {
    Selector entry;
    std::vector<std::optional<QString>> answers;
    QByteArray expected;
  };
  // Every case reuses the single source "a\r\nb", and each start overwrites `s.txt`. `kBefore`
  // with y "\r\n" puts "|" before the break, and `kAfter` with y "a" puts "!" after it. `kPrepend`
  // changes only the first line. `kEnter` adds a CR LF break here; the one-line source in the
  // second-start test gets "\n".
  const Case cases[] = {
      {kLineStarts, {"#"}, "#a\r\n#b"},  {kLineEnds, {";"}, "a;\r\nb;"},
      {kBefore, {"\r\n", "|"}, "a|\r\nb"}, {kAfter, {"a", "!"}, "a!\r\nb"},
      {kPrepend, {"*"}, "*a\r\nb"},       {kEnter, {}, "\r\na\r\nb"},
      {kFind, {"\r\n", " "}, "a b"},
  };
  addSource("s.doc", "a\r\nb");
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.entry));
    choose(c.entry);
    for (const auto& a : c.answers) test.dialogs.inputAnswers.push_back(a);
    start();
    EXPECT_EQ(output("s.txt"), c.expected);
  }
}

TEST_F(BatchRunTest, FindAndReplaceAsksUnderItsOwnTitleAndAllowsEmptyTexts) {
  addSource("a.doc", "keep");
  choose(kFind);
  // Empty search and replacement texts are both accepted; the output stays "keep", and the run
  // still ends with "Done.".
  answer({"", ""});
  start();
  ASSERT_EQ(test.dialogs.prompts().size(), 2);
  EXPECT_EQ(test.dialogs.shown[0].title, QStringLiteral("Find and Replace x"));
  EXPECT_EQ(test.dialogs.shown[1].text,
            QStringLiteral("Please enter characters you would like to replace with: "));
  EXPECT_EQ(output("a.txt"), QByteArray("keep"));
  EXPECT_EQ(messages(), QStringList{"Done."});
}

TEST_F(BatchRunTest, LaterSourceWinsASharedOutputAndATxtSourceIsReplacedInPlace) {
  addSource("a.doc", "doc");
  addSource("a.log", "log");
  const QString in_place = addSource("b.txt", "text");
  // With `in` as the output folder, `a.doc` and `a.log` both map to `a.txt`, and the later row's
  // result ">log" remains. `b.txt` is overwritten by its own result.
  form->outputFolderField()->setText(in.path());
  choose(kPrepend);
  answer({">"});
  start();
  EXPECT_EQ(TempFolder::read(in.file("a.txt")), QByteArray(">log"));
  EXPECT_EQ(TempFolder::read(in_place), QByteArray(">text"));
}

TEST_F(BatchRunTest, FailuresAreReportedAtTheirStepAndTheRunGoesOn) {
  addSource("unreadable.doc", "a");
  addSource("full.doc", "b");
  addSource("fine.doc", "c");
  out.write("full.txt", "old output");
  // A read failure leaves no output for that file. A write failure leaves the earlier `full.txt`
  // untouched, and both are reported. The last file still succeeds, so the run ends with "Done.".
  test.files.beforeRead = [](const QString& path) {
    if (path.endsWith("unreadable.doc")) throw Failure(FailureKind::PermissionDenied);
  };
  test.files.beforeWrite = [](const QString& path) {
    if (path.endsWith("full.txt")) throw Failure(FailureKind::DiskFull);
  };
  choose(kLineStarts);
  answer({"#"});
  start();
  EXPECT_EQ(messages(),
            (QStringList{ApplicationErrorText(batch_step::kProcedure, 186, "Permission denied"),
                         ApplicationErrorText(batch_step::kProcedure, 186, "Disk full"), "Done."}));
  EXPECT_FALSE(outputExists("unreadable.txt"));
  EXPECT_EQ(output("full.txt"), QByteArray("old output"));
  EXPECT_EQ(output("fine.txt"), QByteArray("#c"));
}

TEST_F(BatchRunTest, RowsRemovedDuringTheRunAreReportedNotRead) {
  addSource("a.doc", "a");
  addSource("b.doc", "b");
  choose(kEnter);
  // The list is cleared at the first pump. Each of the two rows is then reported with the same
  // pair of errors and never read, so no output exists and the run ends with "Entry is blank".
  test.pump.onPump = [&](int call) {
    if (call == 1) form->fileList().clear();
  };
  start();
  EXPECT_EQ(messages(),
            (QStringList{ApplicationErrorText(batch_step::kProcedure, 120, "Division by zero"),
                         ApplicationErrorText(batch_step::kProcedure, 122, "Subscript out of range"),
                         ApplicationErrorText(batch_step::kProcedure, 120, "Division by zero"),
                         ApplicationErrorText(batch_step::kProcedure, 122, "Subscript out of range"),
                         "Entry is blank"}));
  EXPECT_FALSE(outputExists("a.txt"));
}

TEST_F(BatchRunTest, SecondStartDuringARunIsIgnored) {
  addSource("a.doc", "a");
  choose(kEnter);
  // Every pump clicks Start again; one "Done." and one output show that those clicks start no
  // second run.
  test.pump.onPump = [&](int) { form->startButton()->click(); };
  start();
  EXPECT_EQ(messages(), QStringList{"Done."});
  EXPECT_EQ(output("a.txt"), QByteArray("\na"));
}

// Where no trash can keep an output's old version, the run asks once
// whether to replace outputs all the same: No leaves them as they are,
// each with its failure report; Yes replaces this one and the rest.
TEST_F(BatchRunTest, WhereNoTrashCanKeepOldVersionsTheRunAsksOnce) {
  // `XDG_DATA_HOME` is pointed below a regular file named "blocked", so no trash folder can be
  // made ("Not a directory"). The saved value is put back once the loop ends.
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", (in.write("blocked", "") + "/data").toLocal8Bit());
  addSource("a.doc", "a");
  addSource("b.doc", "b");
  choose(kEnter);
  for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
    out.write("a.txt", "old a");
    out.write("b.txt", "old b");
    test.dialogs.shown.clear();
    // The single queued answer is taken by the one question asked before the first replacement.
    test.dialogs.messageAnswers.push_back(answer);
    start();
    const QStringList shown = messages();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown[0],
              "The old version of an output cannot be kept in a trash (no trash folder can be "
              "used: Not a directory).\n\nReplace the outputs of this run without keeping their "
              "old versions?\nNo leaves those outputs as they are.");
    EXPECT_EQ(test.dialogs.shown[0].buttons, MessageButtons::YesNo);
    if (answer == MessageAnswer::No) {
      EXPECT_EQ(output("a.txt"), "old a");
      EXPECT_EQ(output("b.txt"), "old b");
      // No leaves both old outputs, and each one gets its own report between the question and the
      // final message.
      ASSERT_EQ(shown.size(), 4);  // the question, two failure reports, the end
      EXPECT_TRUE(shown[1].startsWith("Not replaced: its old version could not be kept"));
      EXPECT_TRUE(shown[2].startsWith("Not replaced: its old version could not be kept"));
    } else {
      EXPECT_EQ(output("a.txt"), "\na");
      EXPECT_EQ(output("b.txt"), "\nb");
      // Yes replaces both outputs without asking again, so only "Done." follows the question.
      EXPECT_EQ(shown.mid(1), QStringList{"Done."});
    }
  }
  qputenv("XDG_DATA_HOME", saved);
}

TEST_F(BatchRunTest, ClosingTheWindowEndsTheRunAtOnce) {
  addSource("a.doc", "a");
  addSource("b.doc", "b");
  choose(kEnter);
  // The first file's output is already written when the window closes, and no message of any kind
  // follows.
  test.pump.onPump = [&](int call) {
    if (call == 3) form->close();  // before the second file
  };
  start();
  EXPECT_TRUE(outputExists("a.txt"));
  EXPECT_FALSE(outputExists("b.txt"));
  EXPECT_TRUE(messages().isEmpty());
}

}  // namespace
}  // namespace quillorn
