#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace quillorn::bench {

// Seconds taken by the fastest of `repeats` runs of work; prepare runs before
// each (untimed), e.g. to empty an output folder.
double BestSeconds(int repeats, const std::function<void()>& prepare,
                   const std::function<void()>& work);

// Runs a shell command line (for the peers cp, sed and find) and fails loudly
// if it does not succeed.
void RunPeer(const QString& command_line);

// Peak resident memory, in bytes, of a child process that prints its own
// OwnPeakMemory() as its only output.
qint64 PeakMemoryOf(const QString& program, const QStringList& arguments);
qint64 OwnPeakMemory();

// Test data: count files of about `bytes` each with lines of about 80
// characters ending in CR LF, written into folder.
void WriteTextFiles(const QString& folder, int count, qint64 bytes);

// Empties a folder, creating it if needed.
void ResetFolder(const QString& folder);

// Prints one result line: our time, the peers' times and the ratios.
struct PeerTime {
  QString name;
  double seconds;
};
void PrintResult(const QString& case_name, double ours, const QList<PeerTime>& peers,
                 const QString& extra = {});

}  // namespace quillorn::bench
