/*
 * Renders two byte buffers as diff -u text. Both are split into lines and line_diff turns them
 * into hunks; then a header, a range line per hunk and one signed line per step are emitted, each
 * escaped for the terminal. DiffText collects the lines and colours a line only when colour is on
 * and the line has a colour.
 */
#include "cli/unified_diff.h"

#include "platform/code_page.h"
#include "text_ops/line_diff.h"
#include "text_ops/visible_text.h"

namespace quillorn {
namespace {

// Select Graphic Rendition sequences, understood by every terminal that
// knows ANSI colours.
const QString kBold = QStringLiteral("\x1b[1m");
const QString kCyan = QStringLiteral("\x1b[36m");
const QString kRed = QStringLiteral("\x1b[31m");
const QString kGreen = QStringLiteral("\x1b[32m");
const QString kPlain = QStringLiteral("\x1b[0m");

class DiffText {
 public:
  explicit DiffText(bool colour) : colour_(colour) {}

  void line(const QString& colour, const QString& text) {
    // An empty colour leaves a line plain even with colour on, as kept lines and the no-newline
    // marker are.
    if (colour_ && !colour.isEmpty())
      text_ += colour + text + kPlain + u'\n';
    else
      text_ += text + u'\n';
  }
  // Moves the text out, so it is called once, after every line is in.
  QString take() { return std::move(text_); }

 private:
  const bool colour_;
  QString text_;
};

QString VisiblePath(const QString& path) {
  return VisibleText(EncodeLosslessUtf8(path), MarkStyle::Terminal);
}

// diff's line range: "start,count", the start counted from 1; a single line
// is its start alone, and an empty range starts at the line before it.
QString Range(qsizetype start, qsizetype count) {
  // Worked examples: start 4 with count 1 gives "5", with count 3 "5,3", and with count 0 "4,0",
  // naming the line after which the empty range lies.
  if (count == 1) return QString::number(start + 1);
  return QStringLiteral("%1,%2").arg(count == 0 ? start : start + 1).arg(count);
}

void AddLine(DiffText& diff, QChar sign, const QString& colour, QByteArrayView line) {
  diff.line(colour, sign + VisibleText(line, MarkStyle::Terminal));
  // A last line without its break is followed at once by the marker. So a file that only gains or
  // loses its final newline still shows a difference.
  if (!line.endsWith('\n')) diff.line(QString(), QStringLiteral("\\ No newline at end of file"));
}

}  // namespace

QString UnifiedDiff(const QString& source, const QString& output, QByteArrayView before,
                    QByteArrayView after, bool colour) {
  // Equal buffers give no header at all, so a file without change adds nothing to the output.
  if (before == after) return QString();
  const std::vector<QByteArrayView> old_lines = LinesOf(before);
  const std::vector<QByteArrayView> new_lines = LinesOf(after);
  DiffText diff(colour);
  diff.line(kBold, QStringLiteral("--- ") + VisiblePath(source));
  diff.line(kBold, QStringLiteral("+++ ") + VisiblePath(output));
  for (const DiffHunk& hunk : HunksOf(DiffLines(old_lines, new_lines))) {
    diff.line(kCyan, QStringLiteral("@@ -%1 +%2 @@")
                         .arg(Range(hunk.beforeStart, hunk.beforeCount),
                              Range(hunk.afterStart, hunk.afterCount)));
    for (const DiffStep& step : hunk.steps) {
      switch (step.change) {
        case LineChange::Kept:
          AddLine(diff, u' ', QString(), old_lines[size_t(step.before)]);
          break;
        case LineChange::Removed: AddLine(diff, u'-', kRed, old_lines[size_t(step.before)]); break;
        case LineChange::Added: AddLine(diff, u'+', kGreen, new_lines[size_t(step.after)]); break;
      }
    }
  }
  return diff.take();
}

}  // namespace quillorn
