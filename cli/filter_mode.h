#pragma once

namespace quillorn {

class Console;
struct BatchOptions;

// The operation as a filter: standard input read and transformed exactly as
// a file of that content would be (the same encodings; no byte at all reads
// as the text "empty file"), the result written to standard output. UTF-8
// input is taken piece by piece, so a stream of any length needs only a
// piece of memory. Nothing is written to disk and no journal is kept.
// Returns kExitAllWritten, or kExitSomeFailed after a line on standard
// error when reading failed.
int RunFilterMode(const BatchOptions& options, Console& console);

}  // namespace quillorn
