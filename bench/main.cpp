// Quillorn's benchmark: generates its data in a temporary folder and times
// the program's work against cp, cat, sed, find and a plain Python loop on
// the same data in the same run, printing one line per case with the
// ratios. The window cases run on an X server through xcb, in child
// processes of this program.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>

#include "bench/bench_util.h"
#include "bench/cases.h"

namespace {

using namespace quillorn::bench;

// The cases that need the shown window, in a child on the display.
int RunDisplayChild(int argc, char* argv[], const QString& work, const QStringList& groups) {
  QApplication application(argc, argv);
  try {
    const QString self = QCoreApplication::applicationFilePath();
    if (groups.contains(QLatin1String("window")))
      RunWindowCases(work, self, groups.contains(QLatin1String("memory")));
    if (groups.contains(QLatin1String("scan"))) RunScanCases(work);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark failed: %s\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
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
  if (arguments.size() == 4 && arguments[1] == QLatin1String("--on-display"))
    return RunDisplayChild(argc, argv, arguments[2], arguments[3].split(u','));
  if (arguments.size() == 2 && arguments[1] == QLatin1String("--idle")) {
    std::printf("%lld\n", static_cast<long long>(OwnPeakMemory()));
    return 0;
  }

  QTemporaryDir work;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    // Qt wants a private runtime folder of the user's own; the children
    // inherit it.
    const QString runtime = work.path() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // Outputs replaced by the runs go to this trash, never the user's own; the
  // children inherit it.
  const QString data_home = work.path() + QStringLiteral("/data-home");
  QDir().mkpath(data_home);
  qputenv("XDG_DATA_HOME", QFile::encodeName(data_home));
  // So are the runs' journals.
  const QString state_home = work.path() + QStringLiteral("/state-home");
  QDir().mkpath(state_home);
  qputenv("XDG_STATE_HOME", QFile::encodeName(state_home));
  try {
    const QString only = qEnvironmentVariable("QUILLORN_BENCH_ONLY");  // core, rerun, journal, cli, window or scan
    const auto selected = [&](const char* group) { return only.isEmpty() || only == QLatin1String(group); };
    if (selected("core")) RunCoreCases(work.path(), QCoreApplication::applicationFilePath());
    if (selected("rerun")) RunRerunCases(work.path());
    if (selected("journal")) RunJournalCases(work.path());
    if (selected("cli")) RunCliCases(work.path());
    if (selected("window") || selected("scan"))
      RunOnDisplay(work.path(), QCoreApplication::applicationFilePath(), selected("window"),
                   selected("scan"));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark failed: %s\n", error.what());
    return 1;
  }
  return 0;
}
