#pragma once

#include <QString>
#include <vector>

namespace quillorn {

class Console;

// What a batch run without a window prints on standard error, and the count
// behind its summary: each failure as one line naming the file or folder at
// hand, a progress line redrawn in place while standard error is a terminal,
// and the line "N written, M failed".
//
// A row counts as written when the run reached it and no failure was
// reported while it was the row at hand; every other row counts as failed,
// and so does every failure reported outside a row (a path that does not
// exist, a failure while a folder was scanned).
class BatchTally {
 public:
  explicit BatchTally(Console& console);

  // The path failures are reported against while no row is at hand.
  void setSubject(const QString& path);

  // The rows of the list, numbered from 1; resets what was counted of rows.
  void beginRows(int count);
  void setCurrentRow(int index, const QString& path);

  // A failure report (see ApplicationErrorText), printed as one line.
  void reportFailure(const QString& report_text);
  void reportMissingPath(const QString& path);
  void reportNothingToDo();

  int written() const;
  int failed() const;
  // Clears the progress line and prints the summary; dry says that nothing
  // was written.
  void printSummary(bool dry);

 private:
  void printLine(const QString& line);
  void showProgress();
  void clearProgress();

  Console& console_;
  const bool terminal_;
  bool progressShown_ = false;
  QString subject_;
  int currentRow_ = 0;  // 0: no row at hand
  std::vector<char> reached_;  // by row; index 0 unused
  std::vector<char> rowFailed_;
  int otherFailures_ = 0;
};

// A failure report as one line: "description in procedure at line N",
// without the request to mail a screenshot.
QString FailureReportAsLine(const QString& report_text);

}  // namespace quillorn
