#pragma once

#include <QString>

namespace quillorn {

// A name as a line of a terminal or a script can carry it unambiguously:
// as it is, unless it holds a control character (C0, DEL or C1), a byte that
// is not UTF-8, or begins with "$'"; then quoted as the shell's $'...'
// does, which bash and zsh read back to the very name: \t, \n, \r, \\, \'
// and \xHH for any other such byte. So no name shows a tab or a line break
// that would split its line, and no two names print alike.
QString QuotedName(const QString& name);

}  // namespace quillorn
