// Later rows applied ahead on worker threads: whatever the limits, the run
// gives the same outputs and the same reports in the same order as a run
// on the window's thread alone.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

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

struct Limits {
  const char* name;
  LookAheadLimits limits;
};

const Limits kLimits[] = {
    {"window_thread_only", {0, 0, 0}},
    {"default", {}},
    {"eight_rows_ahead", {8, 64 << 20, 2, 8 << 20}},
    {"one_row_ahead_four_workers", {1, 64 << 20, 4, 8 << 20}},
    {"tiny_byte_budget", {8, 1, 2, 8 << 20}},
    {"stretches_of_two_rows", {8, 64 << 20, 2, 8 << 20, 2}},
};

class LookAheadTest : public ::testing::TestWithParam<Limits> {
 protected:
  TempFolder in, out;
  testing::FakeBatchWindow window;
  testing::ScriptedDialogs dialogs;
  testing::ScriptedFileSystem files;
  testing::ScriptedEventPump pump;

  void SetUp() override {
    window.outputFolder = out.path();
    window.operation = RowOf(OperationId::AddToLineStarts).label;
    dialogs.inputAnswers.push_back(QStringLiteral("> "));
  }
  QString add(const QString& name, const QByteArray& bytes) {
    window.files << in.write(name, bytes);
    return window.files.last();
  }
  void run() {
    WindowBatchRun batch(window, files, dialogs, pump);
    batch.setLookAheadLimits(GetParam().limits);
    batch.run();
  }
  QStringList leftovers() const {
    QStringList hidden = QDir(out.path()).entryList(QDir::Files | QDir::Hidden);
    return hidden.filter(QRegularExpression("^\\."));
  }
};

TEST_P(LookAheadTest, OutputsAndReportsKeepTheListOrder) {
  for (int i = 1; i <= 40; ++i) {
    if (i == 5) {
      add("same.doc", "first\n");
    } else if (i == 30) {
      add("same.md", "last\n");  // the same output as row 5: the later wins
    } else if (i == 20 || i == 25) {
      const QString loop = in.file(QStringLiteral("loop%1.doc").arg(i));
      QFile::link(loop, loop);  // cannot be read: reported in its turn
      window.files << loop;
    } else {
      add(QStringLiteral("f%1.doc").arg(i, 2, 10, QChar('0')), QByteArray::number(i) + "\n");
    }
  }
  run();

  const QString loop_report = ApplicationErrorText(batch_step::kProcedure, kApplyLineStarts,
                                                   QStringLiteral("Path not found"));
  EXPECT_EQ(dialogs.messages(), QStringList({loop_report, loop_report, "Done."}));
  EXPECT_EQ(TempFolder::read(out.file("f01.txt")), QByteArray("> 1\n> "));
  EXPECT_EQ(TempFolder::read(out.file("f40.txt")), QByteArray("> 40\n> "));
  EXPECT_EQ(TempFolder::read(out.file("same.txt")), QByteArray("> last\n> "));
  EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 37);
  EXPECT_TRUE(leftovers().isEmpty());
}

TEST_P(LookAheadTest, ARowReadsWhatAnEarlierRowWrote) {
  for (int i = 1; i <= 12; ++i) add(QStringLiteral("f%1.doc").arg(i), "f\n");
  add("x.doc", "x\n");
  for (int i = 13; i <= 20; ++i) add(QStringLiteral("f%1.doc").arg(i), "f\n");
  window.files << out.file("x.txt");  // x.doc's output, not there before the run
  run();
  EXPECT_EQ(TempFolder::read(out.file("x.txt")), QByteArray("> > x\n> > "));
  EXPECT_EQ(dialogs.messages(), QStringList({"Done."}));
}

// Rows are written only in their turn, so a closed window leaves no row
// written beyond the one it showed, and nothing half-written.
TEST_P(LookAheadTest, ClosingTheWindowWritesNothingBeyondTheRowShown) {
  for (int i = 1; i <= 60; ++i)
    add(QStringLiteral("f%1.doc").arg(i, 2, 10, QChar('0')), QByteArray(20000, 'a') + "\n");
  pump.onPump = [&](int call) {
    if (call == 6) pump.markWindowClosed();  // while the third row is shown
  };
  run();

  const QStringList written = QDir(out.path()).entryList(QDir::Files);
  EXPECT_LE(written.size(), 3) << written.join(' ').toStdString();
  for (const QString& name : written)
    EXPECT_EQ(TempFolder::read(out.file(name)).size(), 2 + 20001 + 2) << name.toStdString();
  EXPECT_TRUE(leftovers().isEmpty());
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A row written from what a worker prepared gets the same mode as one
// applied in its turn: a new output is open to no one its source is closed
// to.
TEST_P(LookAheadTest, NewOutputsTakeTheirSourcesPermissions) {
  const auto mode_of = [](const QString& path) {
    struct stat info {};
    return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_mode & 07777 : 0;
  };
  for (int i = 1; i <= 12; ++i) {
    const QString source = add(QStringLiteral("f%1.doc").arg(i, 2, 10, QChar('0')), "f\n");
    ASSERT_EQ(::chmod(source.toLocal8Bit().constData(), i % 2 ? 0600 : 0640), 0);
  }
  const mode_t saved = ::umask(022);
  run();
  ::umask(saved);
  for (int i = 1; i <= 12; ++i) {
    const QString out_file = out.file(QStringLiteral("f%1.txt").arg(i, 2, 10, QChar('0')));
    EXPECT_EQ(mode_of(out_file), i % 2 ? 0600u : 0640u) << out_file.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, LookAheadTest, ::testing::ValuesIn(kLimits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillorn
