// A row's output never replaces a file that a later row still has to read.

#include <gtest/gtest.h>

#include <QFile>

#include "batch/batch_steps.h"
#include "batch/window_batch_run.h"
#include "platform/error_report.h"
#include "support/fake_batch_window.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_event_pump.h"
#include "support/scripted_file_system.h"
#include "support/temp_files.h"
#include "text_ops/catalogue.h"
#include "text_ops/operation_table.h"

namespace quillorn {
namespace {

using testing::TempFolder;

constexpr int kApplyLineStarts = 186;
const char* const kNotWritten =
    "Not written: a file further down the list is this output and has not been read yet";

struct ListOrder {
  const char* name;
  QStringList rows;          // file names, all in the output folder
  bool firstRowRefused;      // reported at the first row's apply step
  QByteArray notesTxtAfter;  // what notes.txt holds after the run
};

const ListOrder kOrders[] = {
    // notes.md would write notes.txt before notes.txt is read: refused, and
    // notes.txt then writes itself as usual, so the later row still wins.
    {"output_listed_further_down", {"notes.md", "notes.txt"}, true, "> own\n> "},
    // notes.txt is read and rewritten first; notes.md then replaces it.
    {"output_already_read", {"notes.txt", "notes.md"}, false, "> md\n> "},
    // The same file listed twice is transformed once, by its last row.
    {"same_source_twice", {"notes.txt", "notes.txt"}, true, "> own\n> "},
};

class UnreadSourceTest : public ::testing::TestWithParam<ListOrder> {};

TEST_P(UnreadSourceTest, IsNeverReplacedBeforeItsTurn) {
  TempFolder folder;
  folder.write("notes.md", "md\n");
  folder.write("notes.txt", "own\n");
  testing::FakeBatchWindow window;
  for (const QString& name : GetParam().rows) window.files << folder.file(name);
  window.outputFolder = folder.path();
  window.operation = RowOf(OperationId::AddToLineStarts).label;
  testing::ScriptedDialogs dialogs;
  dialogs.inputAnswers.push_back(QStringLiteral("> "));
  testing::ScriptedFileSystem files;
  testing::ScriptedEventPump pump;

  WindowBatchRun(window, files, dialogs, pump).run();

  QStringList messages = dialogs.messages();
  ASSERT_FALSE(messages.isEmpty());
  EXPECT_EQ(messages.takeLast(), QStringLiteral("Done."));
  QStringList reports;
  if (GetParam().firstRowRefused)
    reports << ApplicationErrorText(batch_step::kProcedure, kApplyLineStarts, kNotWritten);
  EXPECT_EQ(messages, reports);
  EXPECT_EQ(TempFolder::read(folder.file("notes.txt")), GetParam().notesTxtAfter);
  EXPECT_EQ(TempFolder::read(folder.file("notes.md")), QByteArray("md\n"));
}

INSTANTIATE_TEST_SUITE_P(Orders, UnreadSourceTest, ::testing::ValuesIn(kOrders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillorn
