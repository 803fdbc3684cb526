// The batch run on its own, driven through a window double: what it reads,
// what it shows and what it writes, with no widget anywhere.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <optional>
#include <vector>

#include "batch/batch_steps.h"
#include "batch/window_batch_run.h"
#include "platform/application_title.h"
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
using Pointer = FakeBatchWindow::Pointer;
using Answers = std::vector<std::optional<QString>>;

enum class Mode { SameForAll, PerFile };

const QString kNoFilesAdded = QStringLiteral("No files added.");
const QString kFolderDoesNotExist =
    QStringLiteral("Folder does not exist. Please select another folder.");

QString Report(int step, const QString& description) {
  return ApplicationErrorText(batch_step::kProcedure, step, description);
}

class BatchRunHeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { startAfresh(); }

  // An empty list, no dialog shown or queued, no pump call and an empty
  // output folder: each case of a table starts here.
  void startAfresh() {
    window = FakeBatchWindow{};
    window.outputFolder = out.path();
    dialogs.shown.clear();
    dialogs.inputAnswers.clear();
    pump.calls = 0;
    for (const QString& name : QDir(out.path()).entryList(QDir::Files))
      QFile::remove(out.file(name));
  }

  QString addSource(const QString& name, const QByteArray& bytes) {
    const QString path = in.write(name, bytes);
    window.files << path;
    return path;
  }
  void choose(OperationId id, Mode mode = Mode::SameForAll) {
    window.operation = RowOf(id).label;
    if (mode == Mode::SameForAll)
      window.chooseSameChangeForAll();
    else
      window.chooseAskForEachFile();
  }
  void answer(const Answers& answers) {
    for (const auto& a : answers) dialogs.inputAnswers.push_back(a);
  }
  void run() { WindowBatchRun(window, files, dialogs, pump).run(); }

  QByteArray output(const QString& name) const { return TempFolder::read(out.file(name)); }
  bool outputExists(const QString& name) const { return QFile::exists(out.file(name)); }
  // The run is back to idle: default pointer, progress bar at 0 and its
  // resting text.
  void expectWindowReset() const {
    ASSERT_FALSE(window.pointers.empty());
    EXPECT_EQ(window.pointers.back(), Pointer::Default);
    ASSERT_FALSE(window.progressValues.empty());
    EXPECT_EQ(window.progressValues.back(), 0.0);
    ASSERT_FALSE(window.progressTexts.isEmpty());
    EXPECT_EQ(window.progressTexts.back(), QStringLiteral("Progress Bar"));
  }

  FakeBatchWindow window;
  testing::ScriptedFileSystem files;
  testing::ScriptedDialogs dialogs;
  testing::ScriptedEventPump pump;
  TempFolder in;
  TempFolder out;
};

// The two start checks end the run with their message and touch nothing on
// the window: no pointer, no progress, no prompt.
TEST_F(BatchRunHeadlessTest, StartCheckFailuresShowTheirMessageAndLeaveTheWindowAsItWas) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    QString message;
  };
  const Case cases[] = {
      {"empty list", [this] { window.files.clear(); }, kNoFilesAdded},
      {"empty folder text", [this] { window.outputFolder.clear(); }, kFolderDoesNotExist},
      {"missing folder", [this] { window.outputFolder = out.file("missing"); },
       kFolderDoesNotExist},
      {"folder text names a file", [this] { window.outputFolder = window.files.front(); },
       kFolderDoesNotExist},
      // The list is tested before the folder.
      {"empty list and missing folder",
       [this] {
         window.files.clear();
         window.outputFolder.clear();
       },
       kNoFilesAdded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startAfresh();
    addSource("a.doc", "a");
    choose(OperationId::PrependLineBreak);
    c.arrange();

    run();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    const ShownDialog& shown = dialogs.shown.front();
    EXPECT_EQ(shown.kind, ShownDialog::Kind::Message);
    EXPECT_EQ(shown.text, c.message);
    EXPECT_EQ(shown.title, ApplicationTitle());
    EXPECT_EQ(shown.buttons, MessageButtons::Ok);
    EXPECT_EQ(shown.icon, MessageIcon::None);
    EXPECT_TRUE(window.pointers.empty());
    EXPECT_TRUE(window.progressValues.empty());
    EXPECT_TRUE(window.progressTexts.isEmpty());
    EXPECT_EQ(pump.calls, 0);
    EXPECT_FALSE(outputExists("a.txt"));
  }
}

TEST_F(BatchRunHeadlessTest, SeparatorOnlyResetsTheWindow) {
  addSource("a.doc", "a");
  window.operation = kSeparatorLabel;
  run();
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(window.pointers, std::vector<Pointer>{Pointer::Default});
  EXPECT_EQ(window.progressValues, std::vector<double>{0.0});
  EXPECT_EQ(window.progressTexts, QStringList{"Progress Bar"});
  EXPECT_EQ(pump.calls, 0);
  EXPECT_FALSE(outputExists("a.txt"));
}

TEST_F(BatchRunHeadlessTest, ProgressAndPointerFollowEachFileThenReturnToIdle) {
  addSource("a.doc", "a");
  addSource("b.log", "b");
  addSource("c.ini", "c");
  choose(OperationId::PrependLineBreak);
  run();
  EXPECT_EQ(window.progressValues,
            (std::vector<double>{1.0 / 3 * 100, 2.0 / 3 * 100, 100.0, 0.0}));
  EXPECT_EQ(window.progressTexts, (QStringList{"Processing: a.doc", "Processing: b.log",
                                               "Processing: c.ini", "Progress Bar"}));
  // Busy twice per file (before the progress and before the operation),
  // then the default pointer once.
  std::vector<Pointer> pointers(6, Pointer::Busy);
  pointers.push_back(Pointer::Default);
  EXPECT_EQ(window.pointers, pointers);
  EXPECT_EQ(pump.calls, 6);
  EXPECT_EQ(dialogs.messages(), QStringList{"Done."});
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) EXPECT_TRUE(outputExists(name)) << name;
}

// Who is asked what, with "Apply same change to all files" (asked once) and
// "Ask and apply different change for each file" (asked per file, with the
// file's number before the prompt).
TEST_F(BatchRunHeadlessTest, PromptsFollowTheChosenMode) {
  struct Case {
    const char* name;
    OperationId id;
    Mode mode;
    Answers answers;
    QStringList prompts;
    QByteArray firstOutput;  // of "a-b" in file 1
    QByteArray secondOutput;  // of "c-d" in file 2
  };
  const QString add = prompt::kTextToAdd;
  const QString search = prompt::kSearchText;
  const QString replacement = prompt::kReplacementText;
  const Case cases[] = {
      {"line starts, same", OperationId::AddToLineStarts, Mode::SameForAll, {">"},
       {add}, ">a-b", ">c-d"},
      {"line ends, per file", OperationId::AddToLineEnds, Mode::PerFile, {"1", "2"},
       {"File 1. " + add, "File 2. " + add}, "a-b1", "c-d2"},
      {"prepend, per file", OperationId::PrependText, Mode::PerFile, {"1", "2"},
       {"File 1. " + add, "File 2. " + add}, "1a-b", "2c-d"},
      {"insert before, same", OperationId::InsertBeforeEach, Mode::SameForAll, {"-", "+"},
       {"Enter y: ", "Enter x: "}, "a+-b", "c+-d"},
      {"insert after, per file", OperationId::InsertAfterEach, Mode::PerFile,
       {"-", "+", "-", "*"},
       {"File 1. Enter y: ", "File 1. Enter x: ", "File 2. Enter y: ", "File 2. Enter x: "},
       "a-+b", "c-*d"},
      {"find and replace, same", OperationId::FindAndReplace, Mode::SameForAll, {"-", "="},
       {search, replacement}, "a=b", "c=d"},
      {"find and replace, per file", OperationId::FindAndReplace, Mode::PerFile,
       {"-", "=", "c", ""},
       {"File 1. " + search, "File 1. " + replacement, "File 2. " + search,
        "File 2. " + replacement},
       "a=b", "-d"},
      {"line break, per file", OperationId::PrependLineBreak, Mode::PerFile, {}, {},
       "\na-b", "\nc-d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startAfresh();
    addSource("a.doc", "a-b");
    addSource("b.doc", "c-d");
    choose(c.id, c.mode);
    answer(c.answers);
    run();
    EXPECT_EQ(dialogs.prompts(), c.prompts);
    EXPECT_EQ(output("a.txt"), c.firstOutput);
    EXPECT_EQ(output("b.txt"), c.secondOutput);
    EXPECT_EQ(dialogs.messages(), QStringList{"Done."});
    EXPECT_TRUE(dialogs.inputAnswers.empty()) << "answers left over";
    for (const ShownDialog& shown : dialogs.shown) {
      if (shown.kind != ShownDialog::Kind::Input) continue;
      const QString title = c.id == OperationId::FindAndReplace ? prompt::kFindAndReplaceTitle
                                                                : ApplicationTitle();
      EXPECT_EQ(shown.title, title);
      EXPECT_EQ(shown.defaultText, QString());
    }
  }
}

// The option pair is read at every prompt: switching to "Apply same change to
// all files" while file 1's box is open keeps its text for the other files.
TEST_F(BatchRunHeadlessTest, ModeIsReadAfreshAfterEachPrompt) {
  addSource("a.doc", "a");
  addSource("b.doc", "b");
  addSource("c.doc", "c");
  choose(OperationId::AddToLineStarts, Mode::PerFile);
  answer({">"});
  dialogs.onShow = [&](const ShownDialog&) { window.chooseSameChangeForAll(); };
  run();
  EXPECT_EQ(dialogs.prompts(), QStringList{"File 1. Enter text to add: "});
  EXPECT_EQ(output("b.txt"), QByteArray(">b"));
  EXPECT_EQ(output("c.txt"), QByteArray(">c"));
}

// A cancel skips the current file and every later one; nothing more is asked,
// no final message is shown, but the loop still runs to its end.
TEST_F(BatchRunHeadlessTest, CancelAtAnyPromptEndsTheAskingButNotTheLoop) {
  struct Case {
    const char* name;
    OperationId id;
    Answers answers;
    QStringList prompts;
    bool firstWritten;
  };
  const QString add = prompt::kTextToAdd;
  const Case cases[] = {
      {"first file", OperationId::PrependText, {std::nullopt}, {"File 1. " + add}, false},
      {"second file", OperationId::PrependText, {"x", std::nullopt},
       {"File 1. " + add, "File 2. " + add}, true},
      {"search text", OperationId::FindAndReplace, {std::nullopt},
       {"File 1. " + prompt::kSearchText}, false},
      {"replacement text", OperationId::FindAndReplace, {"a", std::nullopt},
       {"File 1. " + prompt::kSearchText, "File 1. " + prompt::kReplacementText}, false},
      {"y", OperationId::InsertBeforeEach, {std::nullopt}, {"File 1. Enter y: "}, false},
      {"x", OperationId::InsertAfterEach, {"a", std::nullopt},
       {"File 1. Enter y: ", "File 1. Enter x: "}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startAfresh();
    addSource("a.doc", "a");
    addSource("b.doc", "b");
    addSource("c.doc", "c");
    choose(c.id, Mode::PerFile);
    answer(c.answers);

    run();

    EXPECT_EQ(dialogs.prompts(), c.prompts);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(outputExists("b.txt"));
    EXPECT_FALSE(outputExists("c.txt"));
    EXPECT_EQ(outputExists("a.txt"), c.firstWritten);
    EXPECT_EQ(pump.calls, 6);
    EXPECT_EQ(window.progressTexts.size(), 4);
    expectWindowReset();
  }
}

// An empty entry skips its file only; the final message tells whether the
// last file has an output.
TEST_F(BatchRunHeadlessTest, BlankEntriesSkipTheirFileAndTheLastOneDecidesTheMessage) {
  struct Case {
    const char* name;
    OperationId id;
    Mode mode;
    Answers answers;
    std::vector<bool> written;
    QString message;
  };
  const Case cases[] = {
      {"blank for all", OperationId::AddToLineStarts, Mode::SameForAll, {""},
       {false, false, false}, "Entry is blank"},
      {"blank in the middle", OperationId::AddToLineEnds, Mode::PerFile, {"1", "", "3"},
       {true, false, true}, "Done."},
      {"blank at the end", OperationId::PrependText, Mode::PerFile, {"1", "2", ""},
       {true, true, false}, "Entry is blank"},
      // A blank y skips the file before x is asked.
      {"blank y", OperationId::InsertBeforeEach, Mode::SameForAll, {""},
       {false, false, false}, "Entry is blank"},
      {"blank x", OperationId::InsertAfterEach, Mode::SameForAll, {"a", ""},
       {false, false, false}, "Entry is blank"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startAfresh();
    addSource("a.doc", "a");
    addSource("b.doc", "b");
    addSource("c.doc", "c");
    choose(c.id, c.mode);
    answer(c.answers);

    run();

    const QStringList outputs{"a.txt", "b.txt", "c.txt"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(outputExists(outputs[i]), c.written[i]) << i + 1;
    EXPECT_EQ(dialogs.messages(), QStringList{c.message});
    expectWindowReset();
  }
}

// A failing operation is reported under the run's identifier with the step
// number of its branch, and the run goes on with the next file.
TEST_F(BatchRunHeadlessTest, FailingStepIsReportedWithItsNumberAndTheRunGoesOn) {
  struct Case {
    OperationId id;
    Answers answers;
    int applyStep;
  };
  const Case cases[] = {
      {OperationId::FindAndReplace, {"a", "b"}, 170},
      {OperationId::AddToLineStarts, {"x"}, 186},
      {OperationId::AddToLineEnds, {"x"}, 202},
      {OperationId::InsertBeforeEach, {"a", "x"}, 230},
      {OperationId::InsertAfterEach, {"a", "x"}, 258},
      {OperationId::PrependText, {"x"}, 274},
      {OperationId::PrependLineBreak, {}, 278},
  };
  files.beforeRead = [](const QString& path) {
    if (path.endsWith("locked.doc")) throw Failure(FailureKind::PermissionDenied);
  };
  files.beforeWrite = [](const QString& path) {
    if (path.endsWith("full.txt")) throw Failure(FailureKind::DiskFull);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(RowOf(c.id).label.toStdString());
    startAfresh();
    addSource("locked.doc", "a");
    addSource("full.doc", "a");
    addSource("fine.doc", "a");
    choose(c.id);
    answer(c.answers);

    run();

    EXPECT_EQ(dialogs.messages(), (QStringList{Report(c.applyStep, "Permission denied"),
                                               Report(c.applyStep, "Disk full"), "Done."}));
    for (const ShownDialog& shown : dialogs.shown) {
      if (shown.kind != ShownDialog::Kind::Message || shown.text == "Done.") continue;
      EXPECT_EQ(shown.icon, MessageIcon::Warning);
    }
    EXPECT_FALSE(outputExists("locked.txt"));
    EXPECT_FALSE(outputExists("full.txt"));
    EXPECT_TRUE(outputExists("fine.txt"));
    expectWindowReset();
  }
}

// A name with no extension is reported at step 142 and still written.
TEST_F(BatchRunHeadlessTest, NameWithoutExtensionIsReportedAndStillWritten) {
  addSource("README", "r");
  choose(OperationId::PrependText);
  answer({"# "});
  run();
  EXPECT_EQ(dialogs.messages(), (QStringList{Report(142, "File name has no extension"), "Done."}));
  EXPECT_EQ(output("README.txt"), QByteArray("# r"));
}

// Rows removed while the run lets events through: the remaining rows move
// up and are processed; a row past the new end is reported, not read.
TEST_F(BatchRunHeadlessTest, RowsRemovedMidRunAreReportedAndTheRestProcessed) {
  addSource("a.doc", "a");
  addSource("b.doc", "b");
  addSource("c.doc", "c");
  choose(OperationId::PrependLineBreak);
  pump.onPump = [&](int call) {
    if (call == 1) window.files.removeFirst();
  };
  run();
  EXPECT_FALSE(outputExists("a.txt"));
  EXPECT_TRUE(outputExists("b.txt"));
  EXPECT_TRUE(outputExists("c.txt"));
  ASSERT_FALSE(dialogs.messages().isEmpty());
  EXPECT_EQ(dialogs.messages().front(), Report(122, "Subscript out of range"));
  EXPECT_EQ(dialogs.messages().count(Report(122, "Subscript out of range")), 1);
  expectWindowReset();
}

// The list row, the output folder and the operation are read afresh for
// every file.
TEST_F(BatchRunHeadlessTest, WindowIsReadAfreshForEveryFile) {
  TempFolder second_out;
  addSource("a.doc", "a");
  addSource("b.doc", "b");
  const QString replaced = in.write("z.doc", "z");
  choose(OperationId::PrependLineBreak);
  pump.onPump = [&](int call) {
    if (call != 3) return;  // before the second file
    window.outputFolder = second_out.path();
    window.operation = RowOf(OperationId::PrependText).label;
    window.files[1] = replaced;
  };
  answer({">"});
  run();
  EXPECT_EQ(output("a.txt"), QByteArray("\na"));
  EXPECT_FALSE(outputExists("b.txt"));
  EXPECT_EQ(TempFolder::read(second_out.file("z.txt")), QByteArray(">z"));
}

// Once the window is closed the run returns at once and touches the window
// no more.
TEST_F(BatchRunHeadlessTest, ClosedWindowEndsTheRunWithoutTouchingTheWindow) {
  addSource("a.doc", "a");
  addSource("b.doc", "b");
  choose(OperationId::PrependLineBreak);
  std::size_t pointers_at_close = 0;
  std::size_t values_at_close = 0;
  qsizetype texts_at_close = 0;
  pump.onPump = [&](int call) {
    if (call != 3) return;  // before the second file
    pump.markWindowClosed();
    pointers_at_close = window.pointers.size();
    values_at_close = window.progressValues.size();
    texts_at_close = window.progressTexts.size();
  };
  run();
  EXPECT_TRUE(outputExists("a.txt"));
  EXPECT_FALSE(outputExists("b.txt"));
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(window.pointers.size(), pointers_at_close);
  EXPECT_EQ(window.progressValues.size(), values_at_close);
  EXPECT_EQ(window.progressTexts.size(), texts_at_close);
  EXPECT_EQ(pump.calls, 3);
}

}  // namespace
}  // namespace quillorn
