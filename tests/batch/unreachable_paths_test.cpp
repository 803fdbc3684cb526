// Sources and output folders that exist but cannot be reached are failures,
// never missing files: a missing source reads as the empty text, and
// treating an unreachable one the same way would replace its old output
// with the operation applied to nothing and still report "Done.".

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <functional>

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

using testing::FakeBatchWindow;
using testing::TempFolder;

constexpr int kApplyLineStarts = 186;
constexpr int kCheckOutputFolder = 108;

// File checks made without the capabilities that let root pass every
// permission test, so that a folder without any permission bit cannot be
// entered, as it cannot by a user. Only the calling thread is affected, and
// the capabilities stay permitted, so they come back afterwards.
class WithoutPermissionOverride {
 public:
  WithoutPermissionOverride() { setOverride(false); }
  ~WithoutPermissionOverride() { setOverride(true); }

 private:
  static void setOverride(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    syscall(SYS_capget, &header, data);
    const unsigned bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    data[0].effective = on ? data[0].effective | bits : data[0].effective & ~bits;
    syscall(SYS_capset, &header, data);
  }
};

struct UnreachableSource {
  const char* name;
  // Makes a source that cannot be reached in folder; returns its path.
  std::function<QString(const TempFolder& folder)> make;
};

const UnreachableSource kUnreachableSources[] = {
    {"folder_that_may_not_be_entered",
     [](const TempFolder& folder) {
       QDir(folder.path()).mkdir("locked");
       const QString source = folder.write("locked/report.doc", "secret\n");
       ::chmod(QFile::encodeName(folder.file("locked")).constData(), 0);
       return source;
     }},
    {"link_loop",
     [](const TempFolder& folder) {
       const QString loop = folder.file("report.doc");
       QFile::link(loop, loop);
       return loop;
     }},
};

class UnreachableSourceTest : public ::testing::TestWithParam<UnreachableSource> {};

TEST_P(UnreachableSourceTest, IsReportedAtTheApplyStepAndTheOldOutputStays) {
  TempFolder in, out;
  const QString source = GetParam().make(in);
  const QString old_output = out.write("report.txt", "old output\n");

  FakeBatchWindow window;
  window.files << source;
  window.outputFolder = out.path();
  window.operation = RowOf(OperationId::AddToLineStarts).label;
  testing::ScriptedDialogs dialogs;
  dialogs.inputAnswers.push_back(QStringLiteral("> "));
  testing::ScriptedFileSystem files;
  testing::ScriptedEventPump pump;
  {
    const WithoutPermissionOverride as_a_user;
    WindowBatchRun(window, files, dialogs, pump).run();
  }

  EXPECT_EQ(TempFolder::read(old_output), QByteArray("old output\n"));
  ASSERT_FALSE(dialogs.messages().isEmpty());
  const QString report = dialogs.messages().first();
  EXPECT_TRUE(report.contains(
      QStringLiteral("%1 at line %2").arg(batch_step::kProcedure).arg(kApplyLineStarts)))
      << report.toStdString();
  EXPECT_FALSE(report.startsWith(QStringLiteral("File not found"))) << report.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sources, UnreachableSourceTest, ::testing::ValuesIn(kUnreachableSources),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnreachableOutputFolder, IsReportedAndTheRunEndsWithoutWriting) {
  TempFolder in, parent;
  const QString source = in.write("a.doc", "a\n");
  QDir(parent.path()).mkpath("locked/out");
  ::chmod(QFile::encodeName(parent.file("locked")).constData(), 0);

  FakeBatchWindow window;
  window.files << source;
  window.outputFolder = parent.file("locked/out");
  window.operation = RowOf(OperationId::AddToLineStarts).label;
  testing::ScriptedDialogs dialogs;
  dialogs.inputAnswers.push_back(QStringLiteral("> "));
  testing::ScriptedFileSystem files;
  testing::ScriptedEventPump pump;
  {
    const WithoutPermissionOverride as_a_user;
    WindowBatchRun(window, files, dialogs, pump).run();
  }
  ::chmod(QFile::encodeName(parent.file("locked")).constData(), 0700);  // to clean up

  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages().first(),
            ApplicationErrorText(batch_step::kProcedure, kCheckOutputFolder, "Permission denied"));
  EXPECT_TRUE(dialogs.prompts().isEmpty());
  EXPECT_FALSE(QFile::exists(parent.file("locked/out/a.txt")));
}

}  // namespace
}  // namespace quillorn
