// Sources and output folders that exist but cannot be reached are failures,
// never missing files: a missing source reads as the empty text, and
// treating an unreachable one the same way would replace its old output
// with the operation applied to nothing and still report "Done.".

#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "batch/batch_run.h"
#include "platform/error_report.h"
#include "support/fake_batch_window.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_event_pump.h"
#include "support/scripted_file_system.h"
#include "support/temp_files.h"
#include "text_ops/catalogue.h"

namespace quillorn {
namespace {

using testing::FakeBatchWindow;
using testing::TempFolder;

constexpr uid_t kNobody = 65534;
constexpr int kApplyLineStarts = 186;
constexpr int kCheckOutputFolder = 108;

// File checks made as the user nobody: root passes every permission test,
// and a user's run must not.
class AsNobody {
 public:
  AsNobody() { setfsuid(kNobody); }
  ~AsNobody() { setfsuid(0); }
};

QString LineStartsLabel() {
  for (const CatalogueEntry& entry : OperationCatalogue())
    if (entry.operation == OperationId::AddToLineStarts) return entry.label;
  return {};
}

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
       ::chmod(QFile::encodeName(folder.file("locked")).constData(), 0700);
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
  ::chmod(QFile::encodeName(in.path()).constData(), 0755);
  ::chmod(QFile::encodeName(out.path()).constData(), 0777);
  const QString source = GetParam().make(in);
  const QString old_output = out.write("report.txt", "old output\n");
  ::chmod(QFile::encodeName(old_output).constData(), 0666);

  FakeBatchWindow window;
  window.files << source;
  window.outputFolder = out.path();
  window.operation = LineStartsLabel();
  testing::ScriptedDialogs dialogs;
  dialogs.inputAnswers.push_back(QStringLiteral("> "));
  testing::ScriptedFileSystem files;
  testing::ScriptedEventPump pump;
  {
    const AsNobody nobody;
    BatchRun(window, files, dialogs, pump).run();
  }

  EXPECT_EQ(TempFolder::read(old_output), QByteArray("old output\n"));
  ASSERT_FALSE(dialogs.messages().isEmpty());
  const QString report = dialogs.messages().first();
  EXPECT_TRUE(report.contains(
      QStringLiteral("%1 at line %2").arg(procedure::kBatchRun).arg(kApplyLineStarts)))
      << report.toStdString();
  EXPECT_FALSE(report.startsWith(QStringLiteral("File not found"))) << report.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sources, UnreachableSourceTest, ::testing::ValuesIn(kUnreachableSources),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnreachableOutputFolder, IsReportedAndTheRunEndsWithoutWriting) {
  TempFolder in, parent;
  const QString source = in.write("a.doc", "a\n");
  ::chmod(QFile::encodeName(source).constData(), 0644);
  ::chmod(QFile::encodeName(in.path()).constData(), 0755);
  QDir(parent.path()).mkpath("locked/out");
  ::chmod(QFile::encodeName(parent.file("locked")).constData(), 0700);

  FakeBatchWindow window;
  window.files << source;
  window.outputFolder = parent.file("locked/out");
  window.operation = LineStartsLabel();
  testing::ScriptedDialogs dialogs;
  dialogs.inputAnswers.push_back(QStringLiteral("> "));
  testing::ScriptedFileSystem files;
  testing::ScriptedEventPump pump;
  {
    const AsNobody nobody;
    BatchRun(window, files, dialogs, pump).run();
  }

  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages().first(),
            ApplicationErrorText(procedure::kBatchRun, kCheckOutputFolder, "Permission denied"));
  EXPECT_TRUE(dialogs.prompts().isEmpty());
  EXPECT_FALSE(QFile::exists(parent.file("locked/out/a.txt")));
}

}  // namespace
}  // namespace quillorn
