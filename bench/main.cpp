// Quillorn's benchmark: generates its data in a temporary folder and times
// the program's work against cp, sed and find on the same data in the same
// run, printing one line per case with the ratios.

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>

#include "bench/bench_util.h"
#include "bench/cases.h"

int main(int argc, char* argv[]) {
  using namespace quillorn::bench;
  const QStringList arguments = [&] {
    QStringList list;
    for (int i = 0; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
    return list;
  }();
  if (arguments.size() == 4 && arguments[1] == QLatin1String("--apply-line-starts"))
    return ApplyLineStartsOnce(arguments[2], arguments[3]);
  if (arguments.size() == 5 && arguments[1] == QLatin1String("--many-rows")) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return RunManyRowsOnce(arguments[2], arguments[3].toInt(), arguments[4]);
  }
  if (arguments.size() == 2 && arguments[1] == QLatin1String("--idle")) {
    std::printf("%lld\n", static_cast<long long>(OwnPeakMemory()));
    return 0;
  }

  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QTemporaryDir work;
  try {
    const QString only = qEnvironmentVariable("QUILLORN_BENCH_ONLY");  // core, window or scan
    if (only.isEmpty() || only == QLatin1String("core"))
      RunCoreCases(work.path(), QCoreApplication::applicationFilePath());
    if (only.isEmpty() || only == QLatin1String("window"))
      RunWindowCases(work.path(), QCoreApplication::applicationFilePath());
    if (only.isEmpty() || only == QLatin1String("scan")) RunScanCases(work.path());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark failed: %s\n", error.what());
    return 1;
  }
  return 0;
}
