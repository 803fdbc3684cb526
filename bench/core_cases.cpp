// The text operations applied file by file, against cp and sed doing the same
// work on the same files.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench/bench_util.h"
#include "bench/cases.h"
#include "platform/failure.h"
#include "platform/real_file_system.h"
#include "text_ops/operations.h"

namespace quillorn::bench {

// Lists only the regular files of in, sorted by name. completeBaseName drops only the last suffix,
// so file000001.log becomes out/file000001.txt.
void ApplyToFolder(const Operation& operation, const QString& in, const QString& out) {
  const QStringList names = QDir(in).entryList(QDir::Files, QDir::Name);
  // As a run does: the output folder and the trash are found once.
  FileSystem& files = RealFileSystem();
  files.beginRun();
  // The guard's destructor calls endRun even when ApplyOperation throws, so each beginRun is
  // matched by an endRun.
  const struct RunEnd {
    FileSystem& files;
    ~RunEnd() { files.endRun(); }
  } run_end{files};
  for (const QString& name : names) {
    const QString output = out + u'/' + QFileInfo(name).completeBaseName() + QStringLiteral(".txt");
    // A Failure thrown for one file (ApplyLineStartsOnce catches that type) leaves the loop,
    // skipping the remaining files, and still ends the run through the guard.
    ApplyOperation(RealFileSystem(), operation, in + u'/' + name, output);
  }
}

namespace {

// Times two changes, adding "> " to each line start and replacing fox with cat, once by the core
// into work/out and once by sed on a copy in work/peer. cp, and cat when with_cat is set, give the
// time for just copying the same bytes.
void CompareOnFolder(const QString& case_name, const QString& in, const QString& work,
                     int repeats, bool with_cat = false) {
  const QString out = work + QStringLiteral("/out");
  const QString peer = work + QStringLiteral("/peer");
  const auto reset_out = [&] { ResetFolder(out); };
  const auto copy_for_sed = [&] {
    ResetFolder(peer);
    // sed -i edits in place, so each round gets a fresh copy, made in prepare outside the timing.
    RunPeer(QStringLiteral("cp -r '%1/.' '%2'").arg(in, peer));
  };
  // The peer folder is removed rather than emptied: cp -r into an existing folder would put the
  // copy inside it as a subfolder.
  const double cp = BestSeconds(repeats, [&] { QDir(peer).removeRecursively(); },
                                [&] { RunPeer(QStringLiteral("cp -r '%1' '%2'").arg(in, peer)); });
  QList<PeerTime> copies{{"cp", cp}};
  // A user-space copy of the same bytes, as a program that reads and
  // writes them must at least spend.
  if (with_cat)
    copies << PeerTime{"cat", BestSeconds(repeats, [&] { ResetFolder(peer); }, [&] {
                         RunPeer(QStringLiteral("for f in '%1'/*; do cat \"$f\" > '%2'/\"${f##*/}\"; done")
                                     .arg(in, peer));
                       })};

  const double starts = BestSeconds(repeats, reset_out, [&] {
    // out is emptied before each round, so the core always writes new outputs instead of meeting
    // existing ones.
    ApplyToFolder(op::AddToLineStarts{QStringLiteral("> ")}, in, out);
  });
  const double sed_starts = BestSeconds(repeats, copy_for_sed, [&] {
    RunPeer(QStringLiteral("find '%1' -type f -print0 | xargs -0 sed -i 's/^/> /'").arg(peer));
  });
  // The copy times are printed again beside each sed time, so each result line carries its own
  // ratios.
  PrintResult(case_name + QStringLiteral(" AddToLineStarts"), starts,
              copies + QList<PeerTime>{{"sed", sed_starts}});

  const double replace = BestSeconds(repeats, reset_out, [&] {
    ApplyToFolder(op::FindAndReplace{QStringLiteral("fox"), QStringLiteral("cat")}, in, out);
  });
  const double sed_replace = BestSeconds(repeats, copy_for_sed, [&] {
    RunPeer(QStringLiteral("find '%1' -type f -print0 | xargs -0 sed -i 's/fox/cat/g'").arg(peer));
  });
  PrintResult(case_name + QStringLiteral(" FindAndReplace"), replace,
              copies + QList<PeerTime>{{"sed", sed_replace}});
}

// Peak resident memory of a child that applies AddToLineStarts to source.
void PrintPeakMemory(const QString& case_name, const QString& source, const QString& work,
                     const QString& self, qint64 baseline) {
  // The work runs in a separate child, so the reading covers only this one file and none of this
  // process's earlier cases.
  const qint64 peak = PeakMemoryOf(
      self, {QStringLiteral("--apply-line-starts"), source, work + QStringLiteral("/peak.txt")});
  const double size = double(QFileInfo(source).size());
  // For a peak of 300 MB, a 20 MB baseline and a 100 MB file, this prints 3.00x and 2.80x.
  std::printf("%s AddToLineStarts peak memory: %.0f MB, %.2fx the file size "
              "(%.2fx without the process's %.0f MB baseline)\n",
              qPrintable(case_name), peak / 1048576.0, peak / size, (peak - baseline) / size,
              baseline / 1048576.0);
  std::fflush(stdout);
}

}  // namespace

void RunCoreCases(const QString& work, const QString& self) {
  const QString small = work + QStringLiteral("/small");
  WriteTextFiles(small, 10000, 4096);
  CompareOnFolder(QStringLiteral("10,000 files of 4 KB"), small, work, 3);

  const QString large = work + QStringLiteral("/large");
  WriteTextFiles(large, 1, 100LL << 20);
  CompareOnFolder(QStringLiteral("1 file of 100 MB"), large, work, 3, true);

  // A child started with --idle gives the peak of a process doing nothing, which is subtracted to
  // leave what processing the file adds.
  const qint64 baseline = PeakMemoryOf(self, {QStringLiteral("--idle")});
  PrintPeakMemory(QStringLiteral("1 file of 100 MB"), large + QStringLiteral("/file000000.log"),
                  work, self, baseline);

  const QString huge = work + QStringLiteral("/huge");
  // The 1 GB file is only measured for memory, never timed, and is removed right after.
  WriteTextFiles(huge, 1, 1LL << 30);
  PrintPeakMemory(QStringLiteral("1 file of 1 GB"), huge + QStringLiteral("/file000000.log"), work,
                  self, baseline);
  QDir(huge).removeRecursively();
  QFile::remove(work + QStringLiteral("/peak.txt"));
}

void RunRerunCases(const QString& work) {
  const QString in = work + QStringLiteral("/rerun-in");
  const QString out = work + QStringLiteral("/rerun-out");
  const QString peer = work + QStringLiteral("/rerun-peer");
  const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash");
  WriteTextFiles(in, 10000, 4096);
  ResetFolder(out);
  QDir(trash).removeRecursively();  // what earlier cases replaced
  // Makes the outputs exist before timing, so even the first timed round is a re-run.
  ApplyToFolder(op::AddToLineStarts{QStringLiteral("> ")}, in, out);  // the existing outputs

  // No prepare: the outputs stay between rounds, and each round writes the text they already hold.
  const double same = BestSeconds(3, {}, [&] {
    ApplyToFolder(op::AddToLineStarts{QStringLiteral("> ")}, in, out);
  });
  const qsizetype trashed_same =
      QDir(trash + QStringLiteral("/files")).entryList(QDir::Files | QDir::Hidden).size();
  // Writing identical text must replace nothing, so any entry in the trash, hidden files included,
  // fails the case.
  if (trashed_same != 0)
    throw std::runtime_error("a re-run with the same text replaced " +
                             std::to_string(trashed_same) + " outputs");
  // Each repeat writes another text than the one before, so every output
  // is replaced and the old one goes to the (private) trash.
  int round = 0;
  const double other = BestSeconds(3, [&] { QDir(trash).removeRecursively(); }, [&] {
    // Round 1 writes "] ", round 2 "> ", round 3 "] ": each differs from the text before it,
    // including the "> " outputs made above.
    const QString text = (++round % 2) ? QStringLiteral("] ") : QStringLiteral("> ");
    ApplyToFolder(op::AddToLineStarts{text}, in, out);
  });
  // Because prepare empties the trash before each round, this count reflects only the last round.
  const qsizetype trashed = QDir(trash + QStringLiteral("/files")).entryList(QDir::Files).size();

  const auto copy_outputs = [&] {
    ResetFolder(peer);
    RunPeer(QStringLiteral("cp -r '%1/.' '%2'").arg(out, peer));
  };
  // One sed time, on copies of the outputs as they stand after the last round, serves as the peer
  // for both result lines.
  const double sed = BestSeconds(3, copy_outputs, [&] {
    RunPeer(QStringLiteral("find '%1' -type f -print0 | xargs -0 sed -i 's/^/> /'").arg(peer));
  });
  PrintResult(QStringLiteral("re-run over 10,000 outputs, same text"), same, {{"sed", sed}},
              QStringLiteral("nothing rewritten"));
  PrintResult(QStringLiteral("re-run over 10,000 outputs, another text"), other, {{"sed", sed}},
              QStringLiteral("%1 outputs replaced and trashed in the last round").arg(trashed));
  QDir(trash).removeRecursively();
  for (const QString& folder : {in, out, peer}) QDir(folder).removeRecursively();
}

int ApplyLineStartsOnce(const QString& source, const QString& output) {
  try {
    // Child entry point: processes one file, then prints the peak as the only output line, which
    // is what PeakMemoryOf parses. It returns 0 even after a Failure, so the parent still gets a
    // reading.
    ApplyOperation(RealFileSystem(), op::AddToLineStarts{QStringLiteral("> ")}, source, output);
  } catch (const Failure& failure) {
    // The peak up to the refusal still tells what the attempt cost.
    std::fprintf(stderr, "the file was not processed: %s\n", qPrintable(failure.description()));
  }
  std::printf("%lld\n", static_cast<long long>(OwnPeakMemory()));
  return 0;
}

}  // namespace quillorn::bench
