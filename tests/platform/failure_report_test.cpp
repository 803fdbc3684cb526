#include <gtest/gtest.h>

#include "file_list/sub_folder_steps.h"
#include "platform/error_report.h"
#include "shell/choose_output_folder_steps.h"
#include "shell/start_up_steps.h"
#include "tests/support/test_platform.h"

namespace quillorn::testing {
namespace {

TEST(FailureReportTest, MessageNamesProcedureAndLineAndAsksForAScreenshot) {
  ScriptedDialogs dialogs;
  ShowApplicationError(dialogs, choose_output_folder_step::kProcedure, 100, "Path not found");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  const ShownDialog& box = dialogs.shown[0];
  EXPECT_EQ(box.text,
            "Path not found\r\nin Tallowin2021/08/31.Form1.PushButton5_Click at line 100\r\r"
            "Please email screenshot of this message to support@quillorn.example");
  EXPECT_EQ(box.title, "Application Error");
  EXPECT_EQ(box.buttons, MessageButtons::Ok);
  EXPECT_EQ(box.icon, MessageIcon::Warning);
}

TEST(FailureReportTest, EmptyDescriptionStartsTheMessageWithTheLineBreak) {
  EXPECT_EQ(ApplicationErrorText(sub_folder_step::kProcedure, -3, ""),
            "\r\nin Corvanet2021/08/31.AddFolder.GetSubDirectories2016 at line -3\r\r"
            "Please email screenshot of this message to support@quillorn.example");
}

TEST(FailureReportTest, FailingStepIsReportedWithItsNumberAndTheNextStepStillRuns) {
  ScriptedDialogs dialogs;
  ReportingProcedure load(dialogs, start_up_step::kProcedure);
  QStringList ran;
  EXPECT_TRUE(load.step(102, [&] { ran << "first"; }));
  EXPECT_FALSE(load.step(104, [&] {
    throw Failure(FailureKind::FileNotFound);
    ran << "rest of the failing step";
  }));
  EXPECT_FALSE(load.step(106, [&] { throw std::bad_alloc(); }));
  EXPECT_TRUE(load.step(108, [&] { ran << "last"; }));
  EXPECT_EQ(ran, QStringList({"first", "last"}));
  ASSERT_EQ(dialogs.messages().size(), 2);
  EXPECT_TRUE(dialogs.messages()[0].startsWith(
      "File not found\r\nin Tallowin2021/08/31.Form1.Form_Load at line 104\r\r"));
  EXPECT_TRUE(dialogs.messages()[1].startsWith("Out of memory\r\n"));
  EXPECT_TRUE(dialogs.messages()[1].contains(" at line 106\r\r"));
}

}  // namespace
}  // namespace quillorn::testing
