#pragma once

// The text operations: the catalogue of the seven operations, their rules
// and their application to one file.

#include <QString>
#include <variant>

#include "text_ops/byte_path.h"
#include "text_ops/catalogue.h"

namespace quillorn {

class FileSystem;

// Each operation with the texts its rule takes, and no others: an operation
// cannot be given a parameter it does not use, nor lack one it needs.
namespace op {
// "Add x to beginning of each line"
struct AddToLineStarts {
  QString text;
};
// "Add x to end of each line"
struct AddToLineEnds {
  QString text;
};
// "Add x before every y"
struct InsertBeforeEach {
  QString text;
  QString each;
};
// "Add x after every y"
struct InsertAfterEach {
  QString text;
  QString each;
};
// "Add x to beginning of first line"
struct PrependText {
  QString text;
};
// "Add enter to beginning of first line"
struct PrependLineBreak {};
// "Find and replace"
struct FindAndReplace {
  QString find;
  QString replaceWith;
};
}  // namespace op

using Operation =
    std::variant<op::AddToLineStarts, op::AddToLineEnds, op::InsertBeforeEach, op::InsertAfterEach,
                 op::PrependText, op::PrependLineBreak, op::FindAndReplace>;

// The catalogue's id of an operation.
OperationId IdOf(const Operation& operation);

// The rule of one operation applied to a text.
QString TransformText(const Operation& operation, const QString& text);

// Applies an operation to one file: reads the source, applies the rule and
// replaces the output path by the result. A source in the code page with
// texts that encode as clean UTF-8 is read, transformed and written in
// pieces of about piece_size bytes, so its size does not matter; any other
// is read and written whole (text_ops/byte_path.h). Failures of reading and
// writing reach the caller; the output is then left as it was.
void ApplyOperation(FileSystem& files, const Operation& operation, const QString& source,
                    const QString& output, qsizetype piece_size = kStreamPieceSize);

}  // namespace quillorn
