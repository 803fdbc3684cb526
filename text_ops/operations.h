#pragma once

// The text operations: the catalogue of the seven operations, their rules
// and their application to one file.

#include <QString>

#include "text_ops/byte_path.h"
#include "text_ops/catalogue.h"
#include "platform/write_outcome.h"
#include "text_ops/operation_types.h"

namespace quillorn {

class FileSystem;

// The rule of one operation applied to a text in the code page
// (platform/code_page.h), as the bytes it stands for.
QString TransformText(const Operation& operation, const QString& text);

// Applies an operation to one file: reads the source, applies the rule and
// replaces the output path by the result. A source in the code page with
// texts that encode as clean UTF-8 is read, transformed and written in
// pieces of about piece_size bytes, so its size does not matter; any other
// is read and written whole (text_ops/byte_path.h). A new output gets the
// mode of one made from the source (platform/file_attributes.h). Failures
// of reading and writing reach the caller; the output is then left as it
// was.
//
// Returns what the write did, and whether the source was missing (and so
// read as the empty text).
struct AppliedFile {
  WriteOutcome output;
  bool sourceMissing = false;
};
AppliedFile ApplyOperation(FileSystem& files, const Operation& operation, const QString& source,
                           const QString& output, qsizetype piece_size = kStreamPieceSize);

}  // namespace quillorn
