/*
 * Prints the batch mode's messages on standard error and keeps the counts behind its summary. A
 * run calls beginRows, then rowAtHand and rowFinished for each row. Failures come in through
 * report, and the other report methods count problems met outside the rows. Every line goes
 * through printLine, which first erases the progress line that showProgress redraws on a terminal.
 * ConsoleFrontEnd answers the run's index queries from the listed sources, forwards row progress
 * to the tally and, at the end, hands over the run's counts and writes JSON lines when asked.
 */
#include "cli/batch_tally.h"

#include <algorithm>

#include "cli/quoted_name.h"
#include "journal/journal_lines.h"
#include "journal/run_account.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/failure.h"

namespace quillorn {
namespace {

// Prefix of each message line; the summary lines are printed without it.
const QString kProgram = QStringLiteral("quillorn: ");
// Back to the line's start and erase it, on any terminal that knows ANSI.
const QString kEraseLine = QStringLiteral("\r\x1b[K");
// Room for the progress line on a narrow terminal: a longer line would wrap,
// and the next redraw could only erase its last part.
constexpr qsizetype kProgressWidth = 72;

// Keeps the end of the text, where a path's file name is, and marks the cut with three dots: a
// 100-character path at width 67 becomes "..." and its last 64 characters. The caller passes a
// width of at least 10, so width minus 3 stays positive.
QString ElidedAtStart(const QString& text, qsizetype width) {
  if (text.size() <= width) return text;
  return QStringLiteral("...") + text.right(width - 3);
}

// A line break in a name would split its line in two.
QString OnOneLine(QString text) {
  text.replace(u'\r', u' ');
  text.replace(u'\n', u' ');
  return text;
}

QString ReasonOf(const FailureReport& report) {
  // The file is still written, under its whole name with ".txt" added.
  if (report.kind == FailureKind::NoExtension)
    return QStringLiteral("no extension to replace; written with .txt added to the whole name");
  return report.description;
}

}  // namespace

BatchTally::BatchTally(Console& console, bool verbose)
    : console_(console), terminal_(console.errorIsTerminal()), verbose_(verbose) {}

// Resets only the row counts; failures and skips counted outside the rows before this call are
// kept.
void BatchTally::beginRows(int count) {
  rows_ = count;
  currentRow_ = 0;
  written_ = failed_ = skipped_ = 0;
}

void BatchTally::rowAtHand(int index, const QString& path) {
  currentRow_ = index;
  currentPath_ = path;
  showProgress();
}

// Counting happens here, once per row, whatever failures the row reported. Clearing the row at
// hand makes any later report count as a failure outside the rows.
void BatchTally::rowFinished(int /*index*/, RowOutcome outcome) {
  switch (outcome) {
    case RowOutcome::Written: ++written_; break;
    case RowOutcome::Failed: ++failed_; break;
    case RowOutcome::Skipped: ++skipped_; break;
  }
  currentRow_ = 0;
}

// A failure is printed as it comes. It adds to the count only when no row is at hand, since a
// row's failure is counted once by rowFinished.
void BatchTally::report(const FailureReport& report) {
  QString line = kProgram;
  if (!report.path.isEmpty()) line += report.path + QStringLiteral(": ");
  line += ReasonOf(report);
  if (verbose_)
    line += QStringLiteral(" (in %1 at step %2)").arg(report.procedure).arg(report.step);
  printLine(OnOneLine(line));
  if (currentRow_ == 0) ++otherFailures_;
}

void BatchTally::reportMissingPath(const QString& path) {
  printLine(OnOneLine(kProgram + path + QStringLiteral(": no such file or folder")));
  ++otherFailures_;
}

void BatchTally::reportFolderTooDeep(const QString& folder) {
  printLine(OnOneLine(kProgram + folder +
                      QStringLiteral(": path too long to scan; the files below it are left out")));
  ++otherFailures_;
}

// The file at hand was finished, so every counted row was reached: with 10 rows and 4 finished, it
// prints "6 not reached".
void BatchTally::reportInterrupted() {
  const int reached = written_ + failed_ + skipped_;
  printLine(kProgram + QStringLiteral("interrupted: the file at hand was finished, %1 not reached")
                           .arg(rows_ - reached));
}

// Printed each time the front end is asked while --no-trash is not given.
void BatchTally::reportOldVersionsKept(const QString& reason) {
  printLine(kProgram + QStringLiteral("old versions cannot be kept in a trash (%1): such outputs "
                                      "are left as they are; --no-trash replaces them")
                           .arg(reason));
}

void BatchTally::reportNothingFound(const QStringList& extensions) {
  QString line = kProgram + QStringLiteral("no file found");
  if (!extensions.isEmpty())
    line += QStringLiteral(" (folders were scanned for *.") +
            extensions.join(QStringLiteral(", *.")) + u')';
  printLine(line);
  nothingFound_ = true;
}

void BatchTally::reportBinarySkipped(const QString& path) {
  printLine(OnOneLine(kProgram + path +
                      QStringLiteral(": binary file (a NUL byte near its start), skipped; "
                                     "--binary processes it")));
  ++otherSkipped_;
}

void BatchTally::reportInsideOutputFolder(const QString& folder) {
  printLine(OnOneLine(kProgram + folder +
                      QStringLiteral(": is the output folder or inside it; not scanned")));
  ++otherFailures_;
}

void BatchTally::reportUnreadableList(const QString& name, const QString& reason) {
  printLine(OnOneLine(kProgram + name + QStringLiteral(": ") + reason +
                      QStringLiteral(" (the list of files for --files-from)")));
  ++otherFailures_;
}

void BatchTally::reportSharedOutput(const QString& output, const QStringList& sources) {
  QStringList quoted;
  for (const QString& source : sources) quoted.append(QuotedName(source));
  printLine(
      kProgram + QuotedName(output) +
      QStringLiteral(": would be written by %1 files, the last one winning: ").arg(sources.size()) +
      quoted.join(QStringLiteral(", ")));
}

void BatchTally::reportJournalProblem(const QString& problem) {
  printLine(kProgram + OnOneLine(problem) + QStringLiteral(" (the run cannot be undone)"));
}

// When writing, the counts come from the run's own account (zeros when runEnded never set them)
// plus the tally's failures and skips outside the rows. A dry run sums the tally's own row counts
// through the accessors.
void BatchTally::printSummary(bool dry) {
  if (!dry) {
    // Failures outside the rows (a path that is missing, a folder that
    // could not be scanned) count as failed files too.
    RunCounts counts = runCounts_.value_or(RunCounts());
    counts.failed += otherFailures_;
    counts.skipped += otherSkipped_;
    return printLine(CountsLine(counts));
  }
  const QString done = dry ? QStringLiteral("would be written") : QStringLiteral("written");
  QString summary = QStringLiteral("%1 %2, %3 failed").arg(written()).arg(done).arg(failed());
  if (skipped() > 0) summary += QStringLiteral(", %1 skipped").arg(skipped());
  printLine(summary);
}

// Erasing first makes the message start at the line's beginning; the next rowAtHand draws the
// progress line again below it.
void BatchTally::printLine(const QString& line) {
  clearProgress();
  console_.writeError(line + u'\n');
}

// Drawn without a line break, so the next kEraseLine can wipe it; on a file or pipe nothing is
// drawn. At row 3 of 10 the count is "3/10 ", leaving 67 characters for the path.
void BatchTally::showProgress() {
  if (!terminal_) return;
  const QString count = QStringLiteral("%1/%2 ").arg(currentRow_).arg(rows_);
  console_.writeError(kEraseLine + count +
                      ElidedAtStart(OnOneLine(currentPath_),
                                    std::max<qsizetype>(kProgressWidth - count.size(), 10)));
  progressShown_ = true;
}

void BatchTally::clearProgress() {
  if (!progressShown_) return;
  console_.writeError(kEraseLine);
  progressShown_ = false;
}

int ConsoleFrontEnd::fileCount() { return int(sources_.size()); }

// Rows are numbered from 1, so row n is sources_[n - 1]; 0 or a number past the count throws
// SubscriptOutOfRange.
QString ConsoleFrontEnd::fileAt(int index) {
  if (index < 1 || index > fileCount()) throw Failure(FailureKind::SubscriptOutOfRange);
  return sources_[size_t(index - 1)].path;
}

OutputPlace ConsoleFrontEnd::outputPlaceOf(int index, const QString& /*source*/) {
  if (index < 1 || index > fileCount()) throw Failure(FailureKind::SubscriptOutOfRange);
  return PlaceOf(sources_[size_t(index - 1)], options_);
}

bool ConsoleFrontEnd::writesToOutputFolder() {
  return options_.layout != BatchOptions::Layout::InPlace;
}

// No question can be asked, so the option decides: without --no-trash the reason is printed and
// the output is left as it is.
bool ConsoleFrontEnd::replaceWithoutKeepingOldVersions(const QString& reason) {
  if (!options_.noTrash) tally_.reportOldVersionsKept(reason);
  return options_.noTrash;
}

void ConsoleFrontEnd::rowRecorded(const RowRecord& record) {
  if (jsonConsole_) jsonConsole_->writeOut(QString::fromUtf8(RecordLine(record)));
}

// The counts are stored before the summary is printed, which reads them. printJson sets clock_
// together with jsonConsole_, so clock_ is there whenever the JSON summary is written.
void ConsoleFrontEnd::runEnded(const RunReport& report) {
  tally_.setRunCounts(report.account.counts());
  if (!report.journalProblem.isEmpty()) tally_.reportJournalProblem(report.journalProblem);
  if (jsonConsole_)
    jsonConsole_->writeOut(QString::fromUtf8(
        SummaryLine(report.runId, report.account.counts(), clock_->now(), report.interrupted)));
}

}  // namespace quillorn
