// The text operations applied file by file, against cp and sed doing the same
// work on the same files.

#include <QDir>
#include <cstdio>
#include <QFileInfo>

#include "bench/bench_util.h"
#include "bench/cases.h"
#include "platform/real_file_system.h"
#include "text_ops/operations.h"

namespace quillorn::bench {

void ApplyToFolder(const Operation& operation, const QString& in, const QString& out) {
  const QStringList names = QDir(in).entryList(QDir::Files, QDir::Name);
  for (const QString& name : names) {
    const QString output = out + u'/' + QFileInfo(name).completeBaseName() + QStringLiteral(".txt");
    ApplyOperation(RealFileSystem(), operation, in + u'/' + name, output);
  }
}

namespace {

void CompareOnFolder(const QString& case_name, const QString& in, const QString& work,
                     int repeats) {
  const QString out = work + QStringLiteral("/out");
  const QString peer = work + QStringLiteral("/peer");
  const auto reset_out = [&] { ResetFolder(out); };
  const auto copy_for_sed = [&] {
    ResetFolder(peer);
    RunPeer(QStringLiteral("cp -r '%1/.' '%2'").arg(in, peer));
  };
  const double cp = BestSeconds(repeats, [&] { QDir(peer).removeRecursively(); },
                                [&] { RunPeer(QStringLiteral("cp -r '%1' '%2'").arg(in, peer)); });

  const double starts = BestSeconds(repeats, reset_out, [&] {
    ApplyToFolder(op::AddToLineStarts{QStringLiteral("> ")}, in, out);
  });
  const double sed_starts = BestSeconds(repeats, copy_for_sed, [&] {
    RunPeer(QStringLiteral("find '%1' -type f -print0 | xargs -0 sed -i 's/^/> /'").arg(peer));
  });
  PrintResult(case_name + QStringLiteral(" AddToLineStarts"), starts,
              {{"cp", cp}, {"sed", sed_starts}});

  const double replace = BestSeconds(repeats, reset_out, [&] {
    ApplyToFolder(op::FindAndReplace{QStringLiteral("fox"), QStringLiteral("cat")}, in, out);
  });
  const double sed_replace = BestSeconds(repeats, copy_for_sed, [&] {
    RunPeer(QStringLiteral("find '%1' -type f -print0 | xargs -0 sed -i 's/fox/cat/g'").arg(peer));
  });
  PrintResult(case_name + QStringLiteral(" FindAndReplace"), replace,
              {{"cp", cp}, {"sed", sed_replace}});
}

}  // namespace

void RunCoreCases(const QString& work, const QString& self) {
  const QString small = work + QStringLiteral("/small");
  WriteTextFiles(small, 10000, 4096);
  CompareOnFolder(QStringLiteral("10,000 files of 4 KB"), small, work, 3);

  const QString large = work + QStringLiteral("/large");
  WriteTextFiles(large, 1, 100LL << 20);
  CompareOnFolder(QStringLiteral("1 file of 100 MB"), large, work, 3);

  const QString source = large + QStringLiteral("/file000000.log");
  const qint64 peak = PeakMemoryOf(
      self, {QStringLiteral("--apply-line-starts"), source, work + QStringLiteral("/peak.txt")});
  const qint64 baseline = PeakMemoryOf(self, {QStringLiteral("--idle")});
  const double size = double(QFileInfo(source).size());
  std::printf("1 file of 100 MB AddToLineStarts peak memory: %.2fx the file size "
              "(%.2fx without the process's %.0f MB baseline)\n",
              peak / size, (peak - baseline) / size, baseline / 1048576.0);
}

int ApplyLineStartsOnce(const QString& source, const QString& output) {
  ApplyOperation(RealFileSystem(), op::AddToLineStarts{QStringLiteral("> ")}, source, output);
  std::printf("%lld\n", static_cast<long long>(OwnPeakMemory()));
  return 0;
}

}  // namespace quillorn::bench
