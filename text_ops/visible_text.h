#pragma once

// A line of a file made safe and visible for showing: what a terminal or a
// text box would hide, act on or garble is shown as a mark instead, and
// every byte of the line can be read back from what is shown.

#include <QByteArrayView>
#include <vector>

#include "platform/preview_content.h"

namespace quillorn {

// Where the line is shown, which decides how its marks look.
//   Terminal: the line's LF is the terminal's own line end and is not shown;
//     a CR is "\r", another control character (below 0x20, and DEL) or a
//     byte that is not valid UTF-8 "\xnn", a C1 control character or an
//     invisible or reordering one "\unnnn" (hex digits in lower case), and
//     a backslash "\\", so that no byte of the file can move the cursor,
//     recolour or retitle the terminal, and no two lines look alike. A tab
//     stays a tab.
//   Window: an LF is "↵" and everything else as in a terminal ("\r",
//     "\xnn", "\unnnn"), each a mark the box shows apart from the file's
//     text; a backslash is itself.
enum class MarkStyle { Terminal, Window };

// The pieces of line (bytes in the code page, its LF included if it has
// one), in order; neighbouring text is one piece.
std::vector<TextPiece> VisibleLine(QByteArrayView line, MarkStyle style);

// The pieces of VisibleLine as one text, marks included.
QString VisibleText(QByteArrayView line, MarkStyle style);

}  // namespace quillorn
