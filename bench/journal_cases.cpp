// What the run journal costs: the command line's batch mode over 10,000
// small files, in this process, with its journal and with none (the state
// folder made unusable, so no journal can be made), against cp.

#include <QDir>
#include <QFile>
#include <algorithm>
#include <stdexcept>

#include "bench/bench_util.h"
#include "bench/cases.h"
#include "cli/batch_mode.h"
#include "cli/command_line.h"
#include "platform/event_pump.h"
#include "platform/file_system.h"
#include "tests/support/recording_console.h"

namespace quillorn::bench {
namespace {

// One batch run of the command line's batch mode into a fresh out, with
// its journals in state_home; seconds taken.
double TimeBatchRun(const QString& in, const QString& out, const QByteArray& state_home) {
  const QByteArray saved = qgetenv("XDG_STATE_HOME");
  qputenv("XDG_STATE_HOME", state_home);
  BatchOptions options{op::AddToLineStarts{QStringLiteral("> ")}, out};
  options.paths = {in};
  const double seconds = BestSeconds(1, [&] { ResetFolder(out); }, [&] {
    testing::RecordingConsole console;
    TerminalEventPump pump;
    if (RunBatchMode(options, RealFileSystem(), pump, console) != kExitAllWritten)
      throw std::runtime_error("the batch run failed: " + console.error.toStdString());
  });
  qputenv("XDG_STATE_HOME", saved);
  return seconds;
}

}  // namespace

void RunJournalCases(const QString& work) {
  const QString in = work + QStringLiteral("/journal-in");
  const QString out = work + QStringLiteral("/journal-out");
  const QString peer = work + QStringLiteral("/journal-peer");
  WriteTextFiles(in, 10000, 4096);
  const QString state = work + QStringLiteral("/state");
  const QString unusable = work + QStringLiteral("/no-state");
  QFile(unusable).open(QIODevice::WriteOnly);  // a file where the folder would be

  // Taken in turn, so that a machine that slows down meanwhile slows both.
  double with_journal = 1e9;
  double without = 1e9;
  for (int round = 0; round < 9; ++round) {
    with_journal = std::min(with_journal, TimeBatchRun(in, out, QFile::encodeName(state)));
    without = std::min(without, TimeBatchRun(in, out, QFile::encodeName(unusable)));
  }
  const double cp = BestSeconds(5, [&] { QDir(peer).removeRecursively(); },
                                [&] { RunPeer(QStringLiteral("cp -r '%1' '%2'").arg(in, peer)); });
  PrintResult(QStringLiteral("command line, 10,000 x 4 KB, new outputs, with the run journal"),
              with_journal, {{"no journal", without}, {"cp", cp}});
  for (const QString& folder : {in, out, peer, state}) QDir(folder).removeRecursively();
  QFile::remove(unusable);
}

}  // namespace quillorn::bench
