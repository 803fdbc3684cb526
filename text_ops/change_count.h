#pragma once

#include <QString>

#include "text_ops/operations.h"

namespace quillorn {

class FileSystem;

// How many places an operation changes in a text in the code page
// (platform/code_page.h), counted by the same rules that make the change:
// every line for the line operations (a text ending in a break has an empty
// last line, which gets x too), every non-overlapping occurrence of y for the insertions and of the search text for find and
// replace, and the one start of the text for the two first-line operations.
qsizetype CountChanges(const Operation& operation, const QString& text);

// CountChanges on a source file as the operation would read it: the same
// reading (a missing source is the empty text, a zero-length file "empty
// file", a UTF-16 source counted on its tokens, text_ops/token_text.h).
// Failures of reading reach the caller.
qsizetype CountChangesInFile(FileSystem& files, const Operation& operation,
                             const QString& source);

}  // namespace quillorn
