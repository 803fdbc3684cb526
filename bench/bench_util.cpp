/*
 * Shared helpers for the benchmark cases: timing work by its fastest repeat, running shell
 * commands and child processes that must succeed, reading peak resident memory from /proc, writing
 * and emptying data folders, and printing one result line per case. A failed peer, child or data
 * write throws std::runtime_error, so a case stops instead of printing a time for work that never
 * happened.
 */
#include "bench/bench_util.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace quillorn::bench {

double BestSeconds(int repeats, const std::function<void()>& prepare,
                   const std::function<void()>& work) {
  // Starts far above any real duration, so the first run always becomes the best; with repeats of
  // zero or less, 1e300 is returned unchanged.
  double best = 1e300;
  for (int i = 0; i < repeats; ++i) {
    // prepare may be empty (RunRerunCases passes {}), and then only work runs.
    if (prepare) prepare();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

void RunPeer(const QString& command_line) {
  QProcess shell;
  shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command_line});
  // waitForFinished(-1) waits with no timeout; a nonzero exit status counts as a failure, just as
  // a failed start does.
  if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
    throw std::runtime_error("peer failed: " + command_line.toStdString());
}

qint64 PeakMemoryOf(const QString& program, const QStringList& arguments) {
  // The child reports its own high-water mark: a spawned child's rusage
  // would also count the parent's memory from before the exec.
  QProcess child;
  child.start(program, arguments);
  if (!child.waitForFinished(-1) || child.exitCode() != 0)
    throw std::runtime_error("child failed: " + program.toStdString());
  // The child's whole standard output, trimmed, is parsed as one number; output that is not a
  // number gives 0.
  return child.readAllStandardOutput().trimmed().toLongLong();
}

qint64 OwnPeakMemory() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLongLong() * 1024;
  // 0 also stands for an unreadable /proc or a missing VmHWM line.
  return 0;
}

void WriteTextFiles(const QString& folder, int count, qint64 bytes) {
  QDir().mkpath(folder);
  QByteArray content;
  // Lines are appended until the size reaches bytes, so each file overshoots by less than one
  // line, and every file gets the same content.
  for (int line = 0; content.size() < bytes; ++line)
    content += QByteArray("Line ") + QByteArray::number(line) +
               ": the quick brown fox jumps over the lazy dog, then rests a while.\r\n";
  for (int i = 0; i < count; ++i) {
    // Names are zero-padded to six digits (file000042.log), so name order matches number order;
    // the cases rely on file000000.log existing.
    QFile file(QStringLiteral("%1/file%2.log").arg(folder).arg(i, 6, 10, QLatin1Char('0')));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
      throw std::runtime_error("cannot write test data");
  }
}

void ResetFolder(const QString& folder) {
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
}

void PrintResult(const QString& case_name, double ours, const QList<PeerTime>& peers,
                 const QString& extra) {
  // A width of -44 left-aligns the case name and pads it on the right, so the times line up in a
  // column.
  QString line = QStringLiteral("%1  ours %2 s").arg(case_name, -44).arg(ours, 0, 'f', 3);
  for (const PeerTime& peer : peers)
    line += QStringLiteral(" | %1 %2 s (ours/%1 %3)")
                .arg(peer.name)
                .arg(peer.seconds, 0, 'f', 3)
                .arg(ours / peer.seconds, 0, 'f', 2);
  if (!extra.isEmpty()) line += QStringLiteral(" | ") + extra;
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

}  // namespace quillorn::bench
