// A run shows its progress at display speed, but every dialog it opens (a
// prompt, a message, a failure report) finds the window showing the file it
// concerns, and the run's end is always shown.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "batch/window_batch_run.h"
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

// What the window showed when a dialog opened.
struct DialogSeen {
  ShownDialog::Kind kind;
  QString text;
  bool progressAllShown;
  QString progressText;
};

class BatchRunProgressShownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.outputFolder = out.path();
    for (const char* name : {"a.doc", "b.doc", "c.doc"}) window.files << in.write(name, "one\r\ntwo");
    dialogs.onShow = [this](const ShownDialog& dialog) {
      seen.push_back({dialog.kind, dialog.text, window.progressAllShown(),
                      window.progressTexts.value(window.progressTexts.size() - 1)});
    };
  }
  void run() { WindowBatchRun(window, files, dialogs, pump).run(); }

  FakeBatchWindow window;
  testing::ScriptedFileSystem files;
  testing::ScriptedDialogs dialogs;
  testing::ScriptedEventPump pump;
  TempFolder in;
  TempFolder out;
  std::vector<DialogSeen> seen;
};

TEST_F(BatchRunProgressShownTest, EveryDialogFindsTheFileItConcernsOnTheWindow) {
  struct Case {
    const char* name;
    OperationId operation;
    bool perFile;
    std::vector<std::optional<QString>> answers;
    std::function<void(testing::ScriptedFileSystem&)> arrange;
    // Per dialog: its text and the progress text it must find.
    std::vector<std::pair<QString, QString>> expected;
  };
  const auto fail_on_b = [](testing::ScriptedFileSystem& fs) {
    fs.beforeRead = [](const QString& path) {
      if (path.endsWith(QStringLiteral("b.doc"))) throw Failure(FailureKind::PermissionDenied);
    };
  };
  const auto nothing = [](testing::ScriptedFileSystem&) {};
  const Case cases[] = {
      {"same change: one prompt, then Done.", OperationId::AddToLineStarts, false, {"> "}, nothing,
       {{"Enter text to add: ", "Processing: a.doc"}, {"Done.", "Processing: c.doc"}}},
      {"per file: a prompt for each file", OperationId::AddToLineEnds, true, {"!", "", "!"}, nothing,
       {{"File 1. Enter text to add: ", "Processing: a.doc"},
        {"File 2. Enter text to add: ", "Processing: b.doc"},
        {"File 3. Enter text to add: ", "Processing: c.doc"},
        {"Done.", "Processing: c.doc"}}},
      {"find and replace: both prompts", OperationId::FindAndReplace, false, {"one", "1"}, nothing,
       {{prompt::kSearchText, "Processing: a.doc"},
        {prompt::kReplacementText, "Processing: a.doc"},
        {"Done.", "Processing: c.doc"}}},
      {"a failure in the middle", OperationId::PrependLineBreak, false, {}, fail_on_b,
       {{"", "Processing: b.doc"}, {"Done.", "Processing: c.doc"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.progressTexts.clear();
    seen.clear();
    dialogs.inputAnswers.assign(c.answers.begin(), c.answers.end());
    files.beforeRead = nullptr;
    c.arrange(files);
    window.operation = RowOf(c.operation).label;
    if (c.perFile)
      window.chooseAskForEachFile();
    else
      window.chooseSameChangeForAll();

    run();

    ASSERT_EQ(seen.size(), c.expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE(i);
      // A failure report's text is checked elsewhere; here only its moment.
      if (!c.expected[i].first.isEmpty()) {
        EXPECT_EQ(seen[i].text, c.expected[i].first);
      }
      EXPECT_TRUE(seen[i].progressAllShown);
      EXPECT_EQ(seen[i].progressText, c.expected[i].second);
    }
    EXPECT_TRUE(window.progressAllShown()) << "the run's end must be shown";
  }
}

// Each file offers its progress for showing once it is all set, before the
// file's work starts; showing it there is the window's choice, by its clock.
TEST_F(BatchRunProgressShownTest, EachFileOffersItsProgressOnceAllIsSet) {
  window.operation = RowOf(OperationId::PrependLineBreak).label;
  std::vector<std::pair<int, qsizetype>> offers_and_texts_at_second_pump;
  pump.onPump = [&](int call) {
    if (call % 2 == 0)
      offers_and_texts_at_second_pump.push_back(
          {window.showProgressIfDueCalls, window.progressTexts.size()});
  };

  run();

  const std::vector<std::pair<int, qsizetype>> expected{{1, 1}, {2, 2}, {3, 3}};
  EXPECT_EQ(offers_and_texts_at_second_pump, expected);
  EXPECT_TRUE(window.progressAllShown()) << "the run's end must be shown";
}

}  // namespace
}  // namespace quillorn
