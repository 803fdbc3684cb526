// Every kind of row a run can have, run through the window's batch run on a
// real disk: the account the final message shows, the journal left behind,
// and what the final message's buttons do.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "batch/window_batch_run.h"
#include "journal/journal_lines.h"
#include "journal/row_record.h"
#include "platform/file_system.h"
#include "platform/journal_files.h"
#include "support/fake_batch_window.h"
#include "support/fake_clock.h"
#include "support/fake_desktop.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_event_pump.h"
#include "support/temp_files.h"
#include "text_ops/operation_table.h"

namespace quillorn {
namespace {

using testing::FakeBatchWindow;
using testing::TempFolder;

// Each test lists sources into the in folder, runs the window's batch run on the real disk, and
// lets scripted dialogs answer every question the run asks.
class RunAccountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.outputFolder = out.path();
    window.operation = RowOf(OperationId::AddToLineStarts).label;
    // With one entry asked for each file, the run takes one answer from inputAnswers per listed
    // row, in list order.
    window.chooseAskForEachFile();
  }

  // A listed source with the entry typed for it ("" skips it).
  void list(const QString& name, const QByteArray* bytes, const QString& entry = "> ") {
    // With no bytes the path is listed but never written, so the row's source is missing when the
    // run reaches it.
    window.files << (bytes ? in.write(name, *bytes) : in.file(name));
    dialogs.inputAnswers.push_back(entry);
  }
  void list(const QString& name, const QByteArray& bytes, const QString& entry = "> ") {
    list(name, &bytes, entry);
  }

  void run() {
    WindowBatchRun run(window, RealFileSystem(), dialogs, pump);
    // The journal folder, clock and desktop passed here are where the journal is written and what
    // the final message's buttons act on.
    run.setAfterCare({journals.path(), clock, desktop});
    run.run();
  }

  // Gives nothing unless exactly one journal exists, so a run that left none or two fails the
  // test's assertion; an unreadable journal is parsed as empty bytes.
  std::optional<RunJournal> journal() const {
    const QStringList ids = JournalIds(journals.path());
    if (ids.size() != 1) return std::nullopt;
    return ParseJournal(ReadJournalText(journals.path(), ids[0]).value_or(QByteArray()));
  }
  // The final message is taken to be the last dialog shown, and it must carry a run report.
  const RunReportMessage& finalReport() const { return *dialogs.shown.back().runReport; }

  // One row of every kind, in list order.
  void listEveryKindOfRow() {
    list("new.log", "a");
    // old.txt already exists with other text, so old.log's output replaces it and the old version
    // goes to the trash.
    out.write("old.txt", "before the run");
    list("old.log", "b");
    // The existing same.txt already holds what "c" becomes with "> " in front, so that row is
    // unchanged.
    out.write("same.txt", "> c");
    list("same.log", "c");
    // twin.doc and twin.log both lead to twin.txt, so the later row overwrites the earlier one
    // within the run.
    list("twin.doc", "d");
    list("twin.log", "e");
    list("gone.log", nullptr);
    // A folder where blocked.txt would go makes that row's write fail.
    ASSERT_TRUE(QDir(out.path()).mkdir("blocked.txt"));
    list("blocked.log", "f");
    // The blank entry makes this row skipped.
    list("skip.log", "g", "");
  }

  TempFolder in, out, journals;
  FakeBatchWindow window;
  testing::ScriptedDialogs dialogs;
  testing::ScriptedEventPump pump;
  testing::FakeClock clock;
  testing::FakeDesktop desktop;
};

TEST_F(RunAccountTest, EachRowIsJournalledAndCountedAsWhatBecameOfIt) {
  listEveryKindOfRow();
  run();

  const std::optional<RunJournal> recorded = journal();
  ASSERT_TRUE(recorded);
  EXPECT_EQ(recorded->header.operation, "line-start");
  EXPECT_EQ(recorded->header.outputFolder, out.path());
  EXPECT_EQ(recorded->header.frontEnd, "window");
  EXPECT_FALSE(recorded->interrupted);

  struct Expected {
    RowFate fate;
    bool sourceMissing;
  };
  const std::vector<Expected> expected = {
      {RowFate::Written, false},     {RowFate::Replaced, false}, {RowFate::Unchanged, false},
      {RowFate::Overwritten, false}, {RowFate::Written, false},  {RowFate::Written, true},
      {RowFate::Failed, false},      {RowFate::Skipped, false}};
  ASSERT_EQ(recorded->rows.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(recorded->rows[i].source.toStdString());
    EXPECT_EQ(recorded->rows[i].fate, expected[i].fate);
    EXPECT_EQ(recorded->rows[i].sourceMissing, expected[i].sourceMissing);
  }
  // Row numbers in the journal count from 1 here: 5 is twin.log, the fifth listed row.
  EXPECT_EQ(recorded->rows[3].overwrittenBy, 5);
  EXPECT_EQ(recorded->rows[6].failedPath, out.file("blocked.txt"));
  EXPECT_FALSE(recorded->rows[6].reason.isEmpty());

  // The replaced output's old version is in the trash, where the journal says.
  const RowRecord& replaced = recorded->rows[1];
  EXPECT_EQ(replaced.write.oldVersion, WriteOutcome::OldVersion::InTrash);
  EXPECT_EQ(TempFolder::read(replaced.write.trashFile), "before the run");
  EXPECT_TRUE(QFile::exists(replaced.write.trashInfo));
  // The output a later row overwrote was the run's own: nothing of it went
  // to the trash.
  EXPECT_EQ(recorded->rows[4].write.oldVersion, WriteOutcome::OldVersion::RunsOwn);
  // The trash folder is found from where the journal says the replaced file went; no file in it
  // may hold twin.doc's result "> d".
  const QDir trash(QFileInfo(replaced.write.trashFile).path());
  for (const QString& name : trash.entryList(QDir::Files | QDir::Hidden))
    EXPECT_NE(TempFolder::read(trash.filePath(name)), "> d") << "the run's own result was kept";

  const RunCounts counts{4, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(recorded->counts, counts);
  EXPECT_EQ(finalReport().text, "Entry is blank");  // the last row was skipped
  EXPECT_EQ(finalReport().counts,
            "4 written · 1 unchanged · 1 failed · 1 replaced, 1 old version in the trash · "
            "1 source missing · 1 overwritten by a later file in this run · 1 skipped");
  EXPECT_TRUE(finalReport().undoable);
  // Only the replaced, overwritten, source-missing and failed rows give a detail line, in list
  // order.
  const QStringList details = finalReport().details.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(details.size(), 4) << finalReport().details.toStdString();
  EXPECT_TRUE(details[0].startsWith("Replaced: " + out.file("old.txt") + " (old version in the trash: "));
  EXPECT_EQ(details[1], "Overwritten by a later file in this run: " + out.file("twin.txt") +
                            " (from " + in.file("twin.doc") + ")");
  EXPECT_TRUE(details[2].endsWith("; source missing, written from an empty text: " + in.file("gone.log")));
  EXPECT_TRUE(details[3].startsWith("Failed: " + out.file("blocked.txt") + ": "));
}

TEST_F(RunAccountTest, UndoRunInTheFinalMessagePutsTheOutputFolderBack) {
  out.write("old.txt", "before the run");
  list("old.log", "b");
  list("new.log", "a");
  // Answering the final message with Undo Run undoes the run at once, before run() returns.
  dialogs.runReportAnswers.push_back(RunReportAnswer::UndoRun);
  run();

  EXPECT_EQ(TempFolder::read(out.file("old.txt")), "before the run");
  EXPECT_FALSE(QFile::exists(out.file("new.txt")));
  EXPECT_EQ(dialogs.messages().last(), "Undo Run: 1 restored · 1 removed · 0 left alone");
}

TEST_F(RunAccountTest, OpenOutputFolderHandsTheFolderToTheDesktop) {
  list("new.log", "a");
  dialogs.runReportAnswers.push_back(RunReportAnswer::OpenOutputFolder);
  run();
  ASSERT_EQ(desktop.opened.size(), 1u);
  EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(out.path()));
}

// A run whose only row was skipped records nothing to undo, so it leaves no journal and its final
// message offers no undo.
TEST_F(RunAccountTest, ARunThatOnlySkipsLeavesNoJournalAndCannotBeUndone) {
  list("skip.log", "g", "");
  run();
  EXPECT_TRUE(JournalIds(journals.path()).isEmpty());
  EXPECT_FALSE(finalReport().undoable);
}

// Only the newest journals are kept.
TEST(JournalFilesTest, TheOldestJournalsGoBeyondTheNumberKept) {
  const QTemporaryDir folder;
  for (int i = 10; i < 15; ++i)
    ASSERT_TRUE(JournalFile::Create(folder.path(), QStringLiteral("2026-%1").arg(i)));
  // Five journals are created and the three newest are kept; JournalIds lists them newest first.
  KeepNewestJournals(folder.path(), 3);
  EXPECT_EQ(JournalIds(folder.path()), QStringList({"2026-14", "2026-13", "2026-12"}));
  // Create refuses a name that is already taken.
  EXPECT_FALSE(JournalFile::Create(folder.path(), "2026-14")) << "a taken name was reused";
  // Create also refuses a name that would lead outside the folder.
  EXPECT_FALSE(JournalFile::Create(folder.path(), "../elsewhere"));
}

}  // namespace
}  // namespace quillorn
