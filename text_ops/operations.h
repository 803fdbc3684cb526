#pragma once

// The text operations: the catalogue of the seven operations, their rules
// and their application to one file.

#include <QString>
#include <variant>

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

// Applies an operation to one file: reads the source whole, applies the rule
// and writes the result whole to the output path. Failures of reading and
// writing reach the caller.
void ApplyOperation(FileSystem& files, const Operation& operation, const QString& source,
                    const QString& output);

}  // namespace quillorn
