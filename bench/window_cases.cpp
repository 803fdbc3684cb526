// Whole runs of "Start Adding Text To All Files" through the real window
// (offscreen, answers scripted), against the core doing the same work and
// cp and sed on the same files; and a run over a very long list, for its
// peak memory.

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "bench/bench_util.h"
#include "bench/cases.h"
#include "file_list/file_list_model.h"
#include "tests/support/real_disk_platform.h"
#include "ui/form1.h"

namespace quillorn::bench {
namespace {

using testing::RealDiskPlatform;

constexpr int kLineStartsEntry = 0;
constexpr int kLineBreakEntry = 6;

// One window set up for a run over every file of folder, writing to out.
std::unique_ptr<Form1> WindowForRun(RealDiskPlatform& platform, const QString& folder,
                                    const QString& out, int entry, int repeat_list = 1) {
  auto form = std::make_unique<Form1>(platform.platform);
  const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
  for (int r = 0; r < repeat_list; ++r)
    for (const QString& name : names) form->fileList().append(folder + u'/' + name);
  form->outputFolderField()->setText(out);
  form->operationSelector()->setCurrentIndex(entry);
  form->sameChangeOption()->setChecked(true);
  return form;
}

double TimeWindowRun(const QString& in, const QString& out) {
  return BestSeconds(3, [&] { ResetFolder(out); }, [&] {
    RealDiskPlatform platform(QCoreApplication::applicationDirPath());
    auto form = WindowForRun(platform, in, out, kLineStartsEntry);
    platform.dialogs.inputAnswers.push_back(QStringLiteral("> "));
    form->startButton()->click();
    if (platform.dialogs.messages().last() != QStringLiteral("Done."))
      throw std::runtime_error("the window's run did not finish with Done.");
  });
}

void CompareWindowRun(const QString& case_name, const QString& in, const QString& work) {
  const QString out = work + QStringLiteral("/window-out");
  const QString peer = work + QStringLiteral("/window-peer");
  const double window = TimeWindowRun(in, out);
  const double core = BestSeconds(3, [&] { ResetFolder(out); }, [&] {
    ApplyToFolder(op::AddToLineStarts{QStringLiteral("> ")}, in, out);
  });
  const double cp = BestSeconds(3, [&] { QDir(peer).removeRecursively(); },
                                [&] { RunPeer(QStringLiteral("cp -r '%1' '%2'").arg(in, peer)); });
  const double sed = BestSeconds(3, [&] {
    ResetFolder(peer);
    RunPeer(QStringLiteral("cp -r '%1/.' '%2'").arg(in, peer));
  }, [&] {
    RunPeer(QStringLiteral("find '%1' -type f -print0 | xargs -0 sed -i 's/^/> /'").arg(peer));
  });
  PrintResult(case_name, window, {{"core", core}, {"cp", cp}, {"sed", sed}});
}

}  // namespace

void RunWindowCases(const QString& work, const QString& self) {
  const QString small = work + QStringLiteral("/small");
  if (!QFileInfo::exists(small)) WriteTextFiles(small, 10000, 4096);
  CompareWindowRun(QStringLiteral("window run, 10,000 files of 4 KB"), small, work);

  const QString large = work + QStringLiteral("/large");
  if (!QFileInfo::exists(large)) WriteTextFiles(large, 1, 100LL << 20);
  CompareWindowRun(QStringLiteral("window run, 1 file of 100 MB"), large, work);

  // 100,000 rows (2,000 files listed 50 times each), then the same with the
  // 100 MB file added: the peak follows the largest file, not the total.
  const QString many = work + QStringLiteral("/many");
  WriteTextFiles(many, 2000, 4096);
  const QString out = work + QStringLiteral("/many-out");
  ResetFolder(out);
  const qint64 rows_peak = PeakMemoryOf(self, {QStringLiteral("--many-rows"), many, "100000", out});
  QFile::copy(large + QStringLiteral("/file000000.log"), many + QStringLiteral("/zz-large.log"));
  const qint64 with_large_peak =
      PeakMemoryOf(self, {QStringLiteral("--many-rows"), many, "100000", out});
  std::printf("window run, 100,000 rows PrependLineBreak: peak %.0f MB; with one 100 MB file "
              "among them: peak %.0f MB (files in all: %.1f GB)\n",
              rows_peak / 1048576.0, with_large_peak / 1048576.0,
              (100000.0 * 4096 + 50.0 * (100 << 20)) / 1e9);
}

int RunManyRowsOnce(const QString& folder, int rows, const QString& output) {
  RealDiskPlatform platform(QCoreApplication::applicationDirPath());
  const int files = int(QDir(folder).entryList(QDir::Files).size());
  auto form = WindowForRun(platform, folder, output, kLineBreakEntry, rows / std::max(files, 1));
  form->startButton()->click();
  std::printf("%lld\n", static_cast<long long>(OwnPeakMemory()));
  return platform.dialogs.messages().contains(QStringLiteral("Done.")) ? 0 : 1;
}

}  // namespace quillorn::bench
