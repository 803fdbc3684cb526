#pragma once

// The text operations: the catalogue of the seven operations, their rules
// and their application to one file.

#include <QString>
#include <QStringList>

#include "text_ops/catalogue.h"

namespace quillorn {

class FileSystem;

// The parameters an operation's rule uses; each operation uses only its own.
struct OperationParameters {
  QString x;
  QString y;
  QString search;
  QString replacement;
};

// The rule of one operation applied to a text.
QString TransformText(OperationId id, const QString& text, const OperationParameters& parameters);

// Applies an operation to one file: reads the source whole, applies the rule
// and writes the result whole to the output path. The arguments, all texts,
// come in the operation's own order:
//   AddToLineStarts, AddToLineEnds, PrependText: source, x, output
//   InsertBeforeEach, InsertAfterEach:           source, x, y, output
//   PrependLineBreak:                            source, output
//   FindAndReplace:                              source, search, replacement, output
// Failures of reading and writing reach the caller; a wrong number of
// arguments is an invalid-argument failure.
void ApplyOperation(FileSystem& files, OperationId id, const QStringList& arguments);

}  // namespace quillorn
