// The real program in batch mode, timed as a whole command (start-up, folder
// scan, run journal and all), against cp, sed, sd, cat and a plain Python
// loop doing the same work on the same data in the same run.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench/bench_util.h"
#include "bench/cases.h"

#ifndef QUILLORN_PROGRAM
#error "QUILLORN_PROGRAM must name the program's executable"
#endif

namespace quillorn::bench {
namespace {

constexpr int kRepeats = 5;
// Every round rewrites and trashes 10,000 outputs, each flushed to disk.
constexpr int kReplacingRepeats = 3;

// What a user would write: read each file whole as text, change it and
// write it to the output folder under its name with ".txt"; line breaks
// are left exactly as they are.
constexpr char kPythonLoop[] = R"(import os, sys
source, target, mode = sys.argv[1:4]
for name in sorted(os.listdir(source)):
    with open(os.path.join(source, name), encoding="utf-8", newline="") as f:
        text = f.read()
    if mode == "replace":
        text = text.replace("fox", "cat")
    else:
        text = "> " + text.replace("\r\n", "\r\n> ")
    with open(os.path.join(target, os.path.splitext(name)[0] + ".txt"), "w",
              encoding="utf-8", newline="") as f:
        f.write(text)
)";

QString Quoted(const QString& text) {
  QString quoted = text;
  quoted.replace(u'\'', QStringLiteral("'\\''"));
  return u'\'' + quoted + u'\'';
}

// The program's batch mode as a shell command line, so that it pays the
// same shell start as each peer.
QString OurCommand(const QStringList& operation, const QString& out, const QString& in) {
  QString line = Quoted(QStringLiteral(QUILLORN_PROGRAM)) + QStringLiteral(" --batch");
  for (const QString& argument : operation) line += u' ' + Quoted(argument);
  return line + QStringLiteral(" --output ") + Quoted(out) + u' ' + Quoted(in) +
         QStringLiteral(" > /dev/null");
}

QStringList Replace(const QString& replacement) {
  return {QStringLiteral("--operation"), QStringLiteral("replace"),        QStringLiteral("--find"),
          QStringLiteral("fox"),         QStringLiteral("--replace-with"), replacement};
}

QStringList LineStarts() {
  return {QStringLiteral("--operation"), QStringLiteral("line-start"), QStringLiteral("--text"),
          QStringLiteral("> ")};
}

// The interpreter itself rather than a launcher in front of it (a version
// manager's shim), so that the peer is not charged for the launcher; empty
// when there is no python3.
QString PythonInterpreter() {
  const QString found = QStandardPaths::findExecutable(QStringLiteral("python3"));
  if (found.isEmpty()) return {};
  QProcess python;
  python.start(found, {QStringLiteral("-c"), QStringLiteral("import sys; print(sys.executable)")});
  if (!python.waitForFinished(-1) || python.exitCode() != 0) return {};
  const QString executable = QString::fromLocal8Bit(python.readAllStandardOutput().trimmed());
  return executable.isEmpty() ? found : executable;
}

void SkippedPeer(const char* peer, const QString& case_name) {
  std::printf("%s: %s is not installed, its peer is skipped\n", qPrintable(case_name), peer);
  std::fflush(stdout);
}

void RequireSameContent(const QString& ours, const QString& peer, const char* what) {
  QFile a(ours);
  QFile b(peer);
  if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
    throw std::runtime_error(std::string("the Python loop's output differs from ours: ") + what);
}

struct Folders {
  QString in;    // the sources
  QString out;   // our outputs
  QString peer;  // the peers' copies and outputs
};

// sd edits files in place, like sed -i; empty when it is not installed.
QString SdProgram() { return QStandardPaths::findExecutable(QStringLiteral("sd")); }

// sd's find and replace over every file of folder, in place.
void RunSd(const QString& sd, const QString& folder, const QString& find, const QString& replace) {
  RunPeer(QStringLiteral("find %1 -type f -print0 | xargs -0 %2 %3 %4")
              .arg(Quoted(folder), Quoted(sd), Quoted(find), Quoted(replace)));
}

struct SdScript {
  QString find;
  QString replace;
};

void CompareNewOutputs(const QString& case_name, const QStringList& operation,
                       const QString& sed_script, const SdScript& sd_script, const char* python_mode,
                       const Folders& f, const QString& python, const QString& script) {
  const auto reset_out = [&] { ResetFolder(f.out); };
  const auto reset_peer = [&] { ResetFolder(f.peer); };
  const auto remove_peer = [&] { QDir(f.peer).removeRecursively(); };
  // sed edits in place: each round gets a fresh copy, made untimed.
  const auto copy_for_sed = [&] {
    reset_peer();
    RunPeer(QStringLiteral("cp -r %1/. %2").arg(Quoted(f.in), Quoted(f.peer)));
  };
  const auto ours = [&] { RunPeer(OurCommand(operation, f.out, f.in)); };
  const auto cp = [&] { RunPeer(QStringLiteral("cp -r %1 %2").arg(Quoted(f.in), Quoted(f.peer))); };
  const auto sed = [&] {
    RunPeer(QStringLiteral("find %1 -type f -print0 | xargs -0 sed -i %2")
                .arg(Quoted(f.peer), Quoted(sed_script)));
  };
  const auto python_loop = [&] {
    RunPeer(QStringLiteral("%1 %2 %3 %4 %5")
                .arg(Quoted(python), Quoted(script), Quoted(f.in), Quoted(f.peer),
                     QLatin1String(python_mode)));
  };

  const double ours_seconds = BestSeconds(kRepeats, reset_out, ours);
  QList<PeerTime> peers{{"cp", BestSeconds(kRepeats, remove_peer, cp)},
                        {"sed", BestSeconds(kRepeats, copy_for_sed, sed)}};
  if (const QString sd = SdProgram(); sd.isEmpty()) {
    SkippedPeer("sd", case_name);
  } else {
    peers << PeerTime{"sd", BestSeconds(kRepeats, copy_for_sed, [&] {
                        RunSd(sd, f.peer, sd_script.find, sd_script.replace);
                      })};
  }
  if (python.isEmpty()) {
    SkippedPeer("python3", case_name);
  } else {
    peers << PeerTime{"python", BestSeconds(kRepeats, reset_peer, python_loop)};
    RequireSameContent(f.out + QStringLiteral("/file000000.txt"),
                       f.peer + QStringLiteral("/file000000.txt"), python_mode);
  }
  PrintResult(case_name, ours_seconds, peers);
}

// Outputs that exist from a run with another text: each round changes the
// replacement, so every output is replaced and its old version trashed.
void CompareReplacedOutputs(const QString& case_name, const Folders& f) {
  const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash");
  const QString texts[] = {QStringLiteral("cat"), QStringLiteral("dog")};
  int round = 0;
  ResetFolder(f.out);
  RunPeer(OurCommand(Replace(texts[1]), f.out, f.in));  // the outputs that are there
  const double ours = BestSeconds(
      kReplacingRepeats, [&] { QDir(trash).removeRecursively(); },
      [&] { RunPeer(OurCommand(Replace(texts[round++ % 2]), f.out, f.in)); });
  const qsizetype trashed = QDir(trash + QStringLiteral("/files")).entryList(QDir::Files).size();
  if (trashed != 10000)
    throw std::runtime_error("the last round replaced " + std::to_string(trashed) +
                             " outputs, not 10,000");
  // The same change on a copy of the outputs, in place: the text the last
  // round wrote becomes the other one.
  const QString last = texts[(round - 1) % 2];
  const QString other = texts[round % 2];
  const QString sed_script = QStringLiteral("s/%1/%2/g").arg(last, other);
  const double sed = BestSeconds(
      kReplacingRepeats,
      [&] {
        ResetFolder(f.peer);
        RunPeer(QStringLiteral("cp -r %1/. %2").arg(Quoted(f.out), Quoted(f.peer)));
      },
      [&] {
        RunPeer(QStringLiteral("find %1 -type f -print0 | xargs -0 sed -i %2")
                    .arg(Quoted(f.peer), Quoted(sed_script)));
      });
  QList<PeerTime> peers{{"sed", sed}};
  if (const QString sd = SdProgram(); sd.isEmpty()) {
    SkippedPeer("sd", case_name);
  } else {
    peers << PeerTime{"sd", BestSeconds(
                                kReplacingRepeats,
                                [&] {
                                  ResetFolder(f.peer);
                                  RunPeer(QStringLiteral("cp -r %1/. %2").arg(Quoted(f.out), Quoted(f.peer)));
                                },
                                [&] { RunSd(sd, f.peer, last, other); })};
  }
  PrintResult(case_name, ours, peers,
              QStringLiteral("%1 outputs replaced and trashed in the last round").arg(trashed));
  QDir(trash).removeRecursively();
}

void CompareLargeFile(const QString& case_name, const QString& source, const Folders& f) {
  const QString peer_out = f.peer + QStringLiteral("/out.txt");
  const auto reset_peer = [&] { ResetFolder(f.peer); };
  const double ours = BestSeconds(
      kRepeats, [&] { ResetFolder(f.out); },
      [&] { RunPeer(OurCommand(Replace(QStringLiteral("cat")), f.out, source)); });
  const double cat = BestSeconds(kRepeats, reset_peer, [&] {
    RunPeer(QStringLiteral("cat %1 > %2").arg(Quoted(source), Quoted(peer_out)));
  });
  const double sed = BestSeconds(kRepeats, reset_peer, [&] {
    RunPeer(QStringLiteral("sed 's/fox/cat/g' %1 > %2").arg(Quoted(source), Quoted(peer_out)));
  });
  QList<PeerTime> peers{{"cat", cat}, {"sed", sed}};
  if (const QString sd = SdProgram(); sd.isEmpty()) {
    SkippedPeer("sd", case_name);
  } else {
    // sd edits in place: a copy of the source is made for it, untimed.
    peers << PeerTime{"sd", BestSeconds(
                                kRepeats,
                                [&] {
                                  reset_peer();
                                  QFile::copy(source, peer_out);
                                },
                                [&] {
                                  RunPeer(QStringLiteral("%1 fox cat %2").arg(Quoted(sd), Quoted(peer_out)));
                                })};
  }
  PrintResult(case_name, ours, peers);
}

}  // namespace

void RunCliCases(const QString& work) {
  if (!QFile::exists(QStringLiteral(QUILLORN_PROGRAM)))
    throw std::runtime_error("the program is not built: " QUILLORN_PROGRAM);
  const Folders f{work + QStringLiteral("/cli-in"), work + QStringLiteral("/cli-out"),
                  work + QStringLiteral("/cli-peer")};
  const QString script = work + QStringLiteral("/cli-peer.py");
  QFile file(script);
  if (!file.open(QIODevice::WriteOnly) || file.write(kPythonLoop) != qint64(sizeof kPythonLoop - 1))
    throw std::runtime_error("cannot write the Python peer");
  file.close();
  const QString python = PythonInterpreter();

  WriteTextFiles(f.in, 10000, 4096);
  CompareNewOutputs(QStringLiteral("command line, 10,000 x 4 KB, new, replace"),
                    Replace(QStringLiteral("cat")), QStringLiteral("s/fox/cat/g"),
                    {QStringLiteral("fox"), QStringLiteral("cat")}, "replace", f, python, script);
  CompareNewOutputs(QStringLiteral("command line, 10,000 x 4 KB, new, line-start"), LineStarts(),
                    QStringLiteral("s/^/> /"), {QStringLiteral("(?m)^"), QStringLiteral("> ")},
                    "line-start", f, python, script);
  CompareReplacedOutputs(QStringLiteral("command line, 10,000 x 4 KB, all replaced"), f);
  QDir(f.in).removeRecursively();

  const QString large = work + QStringLiteral("/cli-large");
  WriteTextFiles(large, 1, 100LL << 20);
  CompareLargeFile(QStringLiteral("command line, 1 file of 100 MB, replace"),
                   large + QStringLiteral("/file000000.log"), f);
  for (const QString& folder : {f.out, f.peer, large}) QDir(folder).removeRecursively();
  QFile::remove(script);
}

}  // namespace quillorn::bench
