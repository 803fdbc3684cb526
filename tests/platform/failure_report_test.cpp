/*
 * Tests how failures are reported. The message text is built from the description, the procedure
 * and the line number. FailurePathLine labels a path by its role. ReportingProcedure runs numbered
 * steps, reports each thrown failure in a dialog and goes on with the next step. ScriptedDialogs
 * records every box shown and supplies scripted answers.
 */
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
  // The description, procedure and step number feed the message, and an empty path leaves the path
  // line empty.
  ShowApplicationError(dialogs,
                       {choose_output_folder_step::kProcedure, 100, FailureKind::PathNotFound,
                        "Path not found", QString(), PathRole::Unknown});
  ASSERT_EQ(dialogs.shown.size(), 1u);
  const ShownDialog& box = dialogs.shown[0];
  // The description and the location line are separated by CR LF, while the location and the
  // request are separated by two bare CRs.
  EXPECT_EQ(box.text,
            "Path not found\r\nin Tallowin2021/08/31.Form1.PushButton5_Click at line 100\r\r"
            "Please email screenshot of this message to support@quillorn.example");
  EXPECT_EQ(box.title, "Application Error");
  EXPECT_EQ(box.buttons, MessageButtons::Ok);
  EXPECT_EQ(box.icon, MessageIcon::Warning);
  EXPECT_EQ(box.pathLine, "");
}

TEST(FailureReportTest, PathLineNamesThePathByWhatItIsToTheStep) {
  struct Case {
    PathRole role;
    const char* path;
    const char* line;
  };
  // An empty path gives an empty line whatever its role.
  const Case cases[] = {
      {PathRole::Source, "/in/a.doc", "File: /in/a.doc"},
      {PathRole::Output, "/out/a.txt", "Output: /out/a.txt"},
      {PathRole::Folder, "/out", "Folder: /out"},
      {PathRole::Unknown, "/x", "Path: /x"},
      {PathRole::Source, "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FailurePathLine(c.path, c.role), c.line) << c.line;
}

// Outside a run every failure keeps a box of its own: it names the path
// that failed (the failure's own, else the procedure's subject) and offers
// no check box.
TEST(FailureReportTest, BoxOutsideARunNamesThePathAndOffersNoCheckBox) {
  ScriptedDialogs dialogs;
  // The silenceRest answer is scripted, but all three failures must still show a box because none
  // of them offers silencing outside a run.
  dialogs.failureAnswers.push_back({.silenceRest = true});
  ReportingProcedure load(dialogs, start_up_step::kProcedure);
  load.setSubject("/in/a.doc", PathRole::Source);
  // This failure names no path, so the box falls back to the subject set on the procedure.
  load.step(102, [] { throw Failure(FailureKind::FileNotFound); });
  load.step(104, [] {
    Failure failure(FailureKind::PermissionDenied);
    // This failure already names its own path, so that path is shown instead of the subject.
    failure.nameIfUnnamed("/out", PathRole::Folder);
    throw failure;
  });
  load.step(106, [] { throw Failure(FailureKind::FileNotFound); });
  QStringList lines;
  for (const ShownDialog& box : dialogs.failureBoxes()) {
    lines << box.pathLine;
    EXPECT_FALSE(box.silenceOffered);
  }
  EXPECT_EQ(lines, QStringList({"File: /in/a.doc", "Folder: /out", "File: /in/a.doc"}));
}

TEST(FailureReportTest, EmptyDescriptionStartsTheMessageWithTheLineBreak) {
  // A negative step number is printed as it stands, and an empty description leaves the message
  // beginning with the line break.
  EXPECT_EQ(ApplicationErrorText(sub_folder_step::kProcedure, -3, ""),
            "\r\nin Corvanet2021/08/31.AddFolder.GetSubDirectories2016 at line -3\r\r"
            "Please email screenshot of this message to support@quillorn.example");
}

TEST(FailureReportTest, FailingStepIsReportedWithItsNumberAndTheNextStepStillRuns) {
  ScriptedDialogs dialogs;
  ReportingProcedure load(dialogs, start_up_step::kProcedure);
  QStringList ran;
  EXPECT_TRUE(load.step(102, [&] { ran << "first"; }));
  // step returns false when its body throws, and the code after the throw never runs.
  EXPECT_FALSE(load.step(104, [&] {
    throw Failure(FailureKind::FileNotFound);
    ran << "rest of the failing step";
  }));
  // A std::bad_alloc, which is not a Failure, is still caught and reported, as "Out of memory".
  EXPECT_FALSE(load.step(106, [&] { throw std::bad_alloc(); }));
  EXPECT_TRUE(load.step(108, [&] { ran << "last"; }));
  EXPECT_EQ(ran, QStringList({"first", "last"}));
  // Exactly two boxes appear, one for each failing step, and the steps that succeed show nothing.
  ASSERT_EQ(dialogs.messages().size(), 2);
  EXPECT_TRUE(dialogs.messages()[0].startsWith(
      "File not found\r\nin Tallowin2021/08/31.Form1.Form_Load at line 104\r\r"));
  EXPECT_TRUE(dialogs.messages()[1].startsWith("Out of memory\r\n"));
  EXPECT_TRUE(dialogs.messages()[1].contains(" at line 106\r\r"));
}

}  // namespace
}  // namespace quillorn::testing
