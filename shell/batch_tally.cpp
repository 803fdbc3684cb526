/*
 * Turns the events of a windowless batch run into lines on standard error and counts them for the
 * closing summary. setCurrentRow marks a row as reached and redraws the progress line. A failure
 * reported while a row is at hand marks that row; any other failure goes to a separate counter.
 * Every printed line first erases a shown progress line. beginRows must come first, because
 * setCurrentRow ignores indexes outside the vectors that beginRows sizes.
 */
#include "shell/batch_tally.h"

#include <algorithm>

#include "platform/console.h"

namespace quillorn {
namespace {

const QString kProgram = QStringLiteral("quillorn: ");
// Back to the line's start and erase it, on any terminal that knows ANSI.
const QString kEraseLine = QStringLiteral("\r\x1b[K");
// Room for the progress line on a narrow terminal: a longer line would wrap,
// and the next redraw could only erase its last part.
constexpr qsizetype kProgressWidth = 72;

QString ElidedAtStart(const QString& text, qsizetype width) {
  // Keeps the end of the path, where the file name is: at width 67 a 100-character path becomes
  // "..." plus its last 64 characters.
  if (text.size() <= width) return text;
  return QStringLiteral("...") + text.right(width - 3);
}

}  // namespace

QString FailureReportAsLine(const QString& report_text) {
  // The report's parts are joined by CR LF; the mail request follows CR CR.
  QString line = report_text.section(QStringLiteral("\r\r"), 0, 0);
  line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  line.replace(u'\r', u' ');
  line.replace(u'\n', u' ');
  return line;
}

BatchTally::BatchTally(Console& console) : console_(console), terminal_(console.errorIsTerminal()) {}

void BatchTally::setSubject(const QString& path) {
  subject_ = path;
  currentRow_ = 0;
}

void BatchTally::beginRows(int count) {
  currentRow_ = 0;
  // Holds one slot more than there are rows, so row numbers index the vectors directly from 1.
  reached_.assign(size_t(count) + 1, 0);
  rowFailed_.assign(size_t(count) + 1, 0);
}

void BatchTally::setCurrentRow(int index, const QString& path) {
  if (index < 1 || size_t(index) >= reached_.size()) return;
  currentRow_ = index;
  subject_ = path;
  reached_[size_t(index)] = 1;
  showProgress();
}

void BatchTally::reportFailure(const QString& report_text) {
  QString line = kProgram + FailureReportAsLine(report_text);
  if (!subject_.isEmpty()) line += QStringLiteral(": ") + subject_;
  printLine(line);
  // Several failures in the same row still count as one failed row.
  if (currentRow_ > 0)
    rowFailed_[size_t(currentRow_)] = 1;
  else
    ++otherFailures_;
}

void BatchTally::reportMissingPath(const QString& path) {
  printLine(kProgram + path + QStringLiteral(": no such file or folder"));
  ++otherFailures_;
}

void BatchTally::reportNothingToDo() { printLine(kProgram + QStringLiteral("no files to process")); }

int BatchTally::written() const {
  int count = 0;
  for (size_t row = 1; row < reached_.size(); ++row)
    if (reached_[row] && !rowFailed_[row]) ++count;
  return count;
}

int BatchTally::failed() const {
  const int rows = reached_.empty() ? 0 : int(reached_.size()) - 1;
  // Rows that were never reached count as failed: 5 rows, 3 reached, 1 of those failed, plus one
  // missing path, give 2 written and 1 + 5 - 2 = 4 failed.
  return otherFailures_ + rows - written();
}

void BatchTally::printSummary(bool dry) {
  const QString done = dry ? QStringLiteral("would be written") : QStringLiteral("written");
  printLine(QStringLiteral("%1 %2, %3 failed").arg(written()).arg(done).arg(failed()));
}

void BatchTally::printLine(const QString& line) {
  clearProgress();
  console_.writeError(line + u'\n');
}

void BatchTally::showProgress() {
  if (!terminal_) return;
  const int rows = int(reached_.size()) - 1;
  const QString count = QStringLiteral("%1/%2 ").arg(currentRow_).arg(rows);
  // The line ends without a newline, so the next kEraseLine overwrites it in place.
  console_.writeError(kEraseLine + count +
                      ElidedAtStart(subject_, std::max<qsizetype>(kProgressWidth - count.size(), 10)));
  progressShown_ = true;
}

void BatchTally::clearProgress() {
  if (!progressShown_) return;
  console_.writeError(kEraseLine);
  progressShown_ = false;
}

}  // namespace quillorn
