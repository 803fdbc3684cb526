// Whole runs of "Start Adding Text To All Files" through the real, shown
// window on an X server (answers scripted), against the core doing the same
// work and cp, cat and sed on the same files; and a run over a very long
// list, for its peak memory. Run in a child process per configuration:
// once without and once with the accessibility bridge.

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "bench/bench_util.h"
#include "bench/cases.h"
#include "bench/display_session.h"
#include "file_list/file_list_model.h"
#include "platform/clock.h"
#include "tests/support/real_disk_platform.h"
#include "ui/main_window.h"

namespace quillorn::bench {
namespace {

using testing::RealDiskPlatform;

constexpr int kLineStartsEntry = 0;
constexpr int kLineBreakEntry = 6;
constexpr int kRepeats = 3;

// The doubles of RealDiskPlatform with the real clock: the window paints
// progress by the clock, and a clock that stands still would paint nothing.
struct BenchPlatform {
  explicit BenchPlatform(const QString& program_folder) : disk(program_folder) {}
  RealDiskPlatform disk;
  QtClock clock;
  Platform platform{disk.platform.files, disk.dialogs,  disk.pump,  disk.settings,
                    disk.desktop,        clock,         disk.random, disk.platform.programFolder};
};

double MonotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One shown window set up for a run over every file of folder, writing to
// out.
std::unique_ptr<MainWindow> WindowForRun(Platform& platform, const QString& folder, const QString& out,
                                    int entry, int repeat_list = 1) {
  auto form = std::make_unique<MainWindow>(platform);
  const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
  for (int r = 0; r < repeat_list; ++r)
    for (const QString& name : names) form->fileList().append(folder + u'/' + name);
  form->outputFolderField()->setText(out);
  form->operationSelector()->setCurrentIndex(entry);
  form->sameChangeOption()->setChecked(true);
  form->show();
  // The run is timed on a window the user could see: mapped and painted.
  for (int waited = 0; !(form->windowHandle() && form->windowHandle()->isExposed()); ++waited) {
    if (waited > 5000) throw std::runtime_error("the window was never shown");
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  QCoreApplication::processEvents();
  return form;
}

// Time from the start button to the final message, the window shown.
double TimeWindowRun(const QString& in, const QString& out) {
  BenchPlatform bench(QCoreApplication::applicationDirPath());
  std::unique_ptr<MainWindow> form;
  return BestSeconds(kRepeats, [&] {
    ResetFolder(out);
    form = WindowForRun(bench.platform, in, out, kLineStartsEntry);
    bench.disk.dialogs.inputAnswers.push_back(QStringLiteral("> "));
  }, [&] {
    form->startButton()->click();
    if (bench.disk.dialogs.messages().last() != QStringLiteral("Done."))
      throw std::runtime_error("the window's run did not finish with Done.");
  });
}

QString Configuration() {
  return qEnvironmentVariableIsSet("QUILLORN_BENCH_ATSPI_LOG")
             ? QStringLiteral("with accessibility bridge")
             : QStringLiteral("without accessibility bridge");
}

// The window run's time without the bridge is kept for the run with it.
QString FigureFile(const QString& work, const QString& case_key) {
  return QStringLiteral("%1/window-%2-without-bridge.txt").arg(work, case_key);
}

void CompareWindowRun(const QString& case_name, const QString& case_key, const QString& in,
                      const QString& work, bool with_cat) {
  const QString out = work + QStringLiteral("/window-out");
  const QString peer = work + QStringLiteral("/window-peer");
  const double from = MonotonicSeconds();
  const double window = TimeWindowRun(in, out);
  const double to = MonotonicSeconds();

  QList<PeerTime> peers;
  peers << PeerTime{QStringLiteral("core"), BestSeconds(kRepeats, [&] { ResetFolder(out); }, [&] {
                      ApplyToFolder(op::AddToLineStarts{QStringLiteral("> ")}, in, out);
                    })};
  peers << PeerTime{QStringLiteral("cp"),
                    BestSeconds(kRepeats, [&] { QDir(peer).removeRecursively(); }, [&] {
                      RunPeer(QStringLiteral("cp -r '%1' '%2'").arg(in, peer));
                    })};
  if (with_cat)
    peers << PeerTime{QStringLiteral("cat"), BestSeconds(kRepeats, [&] { ResetFolder(peer); }, [&] {
                        RunPeer(QStringLiteral("for f in '%1'/*; do cat \"$f\" > '%2'/\"${f##*/}\"; done")
                                    .arg(in, peer));
                      })};
  peers << PeerTime{QStringLiteral("sed"), BestSeconds(kRepeats, [&] {
                      ResetFolder(peer);
                      RunPeer(QStringLiteral("cp -r '%1/.' '%2'").arg(in, peer));
                    }, [&] {
                      RunPeer(QStringLiteral("find '%1' -type f -print0 | xargs -0 sed -i 's/^/> /'")
                                  .arg(peer));
                    })};

  QString extra;
  const QString log = qEnvironmentVariable("QUILLORN_BENCH_ATSPI_LOG");
  if (log.isEmpty()) {
    QFile figure(FigureFile(work, case_key));
    if (figure.open(QIODevice::WriteOnly)) figure.write(QByteArray::number(window, 'g', 9));
  } else {
    QFile figure(FigureFile(work, case_key));
    if (figure.open(QIODevice::ReadOnly))
      peers << PeerTime{QStringLiteral("same run without bridge"), figure.readAll().toDouble()};
    // The listener gets the events a little later than they are sent.
    QThread::msleep(1500);
    const int events = EventsBetween(log, from, to + 1.5);
    extra = QStringLiteral("AT-SPI events received per run: %1").arg(events / double(kRepeats), 0, 'f', 0);
  }
  PrintResult(case_name + QStringLiteral(", ") + Configuration(), window, peers, extra);
}

void RunManyRowsCase(const QString& work, const QString& self, const QString& large) {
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
  QDir(many).removeRecursively();
}

}  // namespace

void RunWindowCases(const QString& work, const QString& self, bool with_memory_case) {
  std::printf("window cases on Qt platform \"%s\" (DISPLAY %s), %s\n",
              qPrintable(QGuiApplication::platformName()), qPrintable(qEnvironmentVariable("DISPLAY")),
              qPrintable(Configuration()));
  std::fflush(stdout);
  const QString small = work + QStringLiteral("/small");
  if (!QFileInfo::exists(small)) WriteTextFiles(small, 10000, 4096);
  CompareWindowRun(QStringLiteral("window run, 10,000 files of 4 KB"), QStringLiteral("small"),
                   small, work, false);

  const QString large = work + QStringLiteral("/large");
  if (!QFileInfo::exists(large)) WriteTextFiles(large, 1, 100LL << 20);
  CompareWindowRun(QStringLiteral("window run, 1 file of 100 MB"), QStringLiteral("large"), large,
                   work, true);

  if (with_memory_case) RunManyRowsCase(work, self, large);
}

void RunOnDisplay(const QString& work, const QString& self, bool window_cases, bool scan_cases) {
  DisplaySession session(work);
  for (const bool accessibility : {false, true}) {
    QStringList groups;
    if (window_cases) groups << QStringLiteral("window");
    // The memory and scan figures do not depend on the bridge.
    if (window_cases && !accessibility) groups << QStringLiteral("memory");
    if (scan_cases && !accessibility) groups << QStringLiteral("scan");
    if (groups.isEmpty()) continue;
    QProcess child;
    child.setProcessEnvironment(session.environmentFor(accessibility));
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(self, {QStringLiteral("--on-display"), work, groups.join(u',')});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
      throw std::runtime_error("the cases on the display failed");
  }
}

int RunManyRowsOnce(const QString& folder, int rows, const QString& output) {
  BenchPlatform bench(QCoreApplication::applicationDirPath());
  const int files = int(QDir(folder).entryList(QDir::Files).size());
  auto form = WindowForRun(bench.platform, folder, output, kLineBreakEntry, rows / std::max(files, 1));
  form->startButton()->click();
  std::printf("%lld\n", static_cast<long long>(OwnPeakMemory()));
  return bench.disk.dialogs.messages().contains(QStringLiteral("Done.")) ? 0 : 1;
}

}  // namespace quillorn::bench
