#pragma once

#include <QByteArrayView>
#include <QString>

namespace quillorn {

// The difference between a source as read and the output a run would write,
// as diff -u prints it: "--- SOURCE" and "+++ OUTPUT", then hunks
// "@@ -a,b +c,d @@" with three lines of context, and "\ No newline at end of
// file" after a last line without its break. Every line is shown as
// text_ops/visible_text.h shows it in a terminal (a CR as "\r", a byte that
// is not valid UTF-8 as "\xnn"), so nothing in a file acts on the terminal;
// the paths too. With colour, the header lines are bold, hunk heads cyan,
// removed lines red and added ones green. Empty when the two are the same.
QString UnifiedDiff(const QString& source, const QString& output, QByteArrayView before,
                    QByteArrayView after, bool colour);

}  // namespace quillorn
