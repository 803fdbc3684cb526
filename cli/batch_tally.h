#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "batch/run_front_end.h"
#include "cli/command_line.h"
#include "cli/output_places.h"
#include "platform/failure_sink.h"

namespace quillorn {

class Clock;
class Console;

// What the batch mode prints on standard error, and the count behind its
// summary: each failure as one line, "quillorn: PATH: reason", naming the
// path that failed (with the procedure and step when verbose), a progress
// line redrawn in place while standard error is a terminal, and the line
// "N written, M failed".
//
// The summary counts files: a row is written when its output was written,
// failed when a failure kept it from being written. A failure outside any
// row (a path that does not exist, a folder that could not be scanned)
// counts as one failed file more, since files may be missing for it.
class BatchTally : public FailureSink {
 public:
  BatchTally(Console& console, bool verbose);

  // The rows of the list, numbered from 1; resets what was counted of rows.
  void beginRows(int count);
  void rowAtHand(int index, const QString& path);
  void rowFinished(int index, RowOutcome outcome);

  void report(const FailureReport& report) override;
  void reportMissingPath(const QString& path);
  // A folder the scan could not list because its path is too long.
  void reportFolderTooDeep(const QString& folder);
  // Nothing was found to process (folders scanned for these extensions;
  // none: for every file): the run fails, though no file did.
  void reportNothingFound(const QStringList& extensions);
  // A file left out because it looks binary; counted as skipped.
  void reportBinarySkipped(const QString& path);
  // A folder given that is the output folder or lies inside it, and so is
  // not scanned.
  void reportInsideOutputFolder(const QString& folder);
  // The file of names (--files-from) could not be read.
  void reportUnreadableList(const QString& name, const QString& reason);
  // A dry run's output that several sources would write, the last winning.
  void reportSharedOutput(const QString& output, const QStringList& sources);
  // The run was ended by a signal; says how many files it did not reach.
  void reportInterrupted();
  // Says once why outputs are left as they are, and how to replace them.
  void reportOldVersionsKept(const QString& reason);
  // Why the run's journal could not be written: the run cannot be undone.
  void reportJournalProblem(const QString& problem);
  // The run's counts, for the summary line.
  void setRunCounts(const RunCounts& counts) { runCounts_ = counts; }

  int written() const { return written_; }
  int failed() const { return failed_ + otherFailures_; }
  int skipped() const { return skipped_ + otherSkipped_; }
  bool nothingFound() const { return nothingFound_; }
  // Clears the progress line and prints the summary; dry says that nothing
  // was written.
  void printSummary(bool dry);
  // Erases the progress line, so that what follows on standard output
  // starts a line of its own on a shared terminal.
  void clearProgress();

 private:
  void printLine(const QString& line);
  void showProgress();

  Console& console_;
  const bool terminal_;
  const bool verbose_;
  bool progressShown_ = false;
  int rows_ = 0;
  int currentRow_ = 0;  // 0: no row at hand
  QString currentPath_;
  int written_ = 0;
  int failed_ = 0;
  int skipped_ = 0;
  int otherFailures_ = 0;
  int otherSkipped_ = 0;  // files left out before the rows began
  bool nothingFound_ = false;
  std::optional<RunCounts> runCounts_;
};

// The run's front end in the terminal: the collected sources, where the
// command line's options place their outputs, and the tally for the rows'
// progress and outcomes.
class ConsoleFrontEnd : public RunFrontEnd {
 public:
  ConsoleFrontEnd(const std::vector<ListedSource>& sources, const BatchOptions& options,
                  BatchTally& tally)
      : sources_(sources), options_(options), tally_(tally) {}

  // With --json, each record and the run's counts go to console's standard
  // output as JSON lines; ended says when the run ended.
  void printJson(Console& console, Clock& clock) {
    jsonConsole_ = &console;
    clock_ = &clock;
  }

  int fileCount() override;
  QString fileAt(int index) override;
  QString outputFolder() override { return options_.outputFolder; }
  OutputPlace outputPlaceOf(int index, const QString& source) override;
  bool writesToOutputFolder() override;
  void rowAtHand(int index, const QString& source) override { tally_.rowAtHand(index, source); }
  void rowFinished(int index, RowOutcome outcome) override { tally_.rowFinished(index, outcome); }
  // No question in a terminal: --no-trash is the answer given beforehand.
  bool replaceWithoutKeepingOldVersions(const QString& reason) override;
  void rowRecorded(const RowRecord& record) override;
  void runEnded(const RunReport& report) override;

 private:
  const std::vector<ListedSource>& sources_;
  const BatchOptions& options_;
  BatchTally& tally_;
  Console* jsonConsole_ = nullptr;
  Clock* clock_ = nullptr;
};

}  // namespace quillorn
