#pragma once

// The operations on the raw bytes of a source in the code page (UTF-8), the
// path every source takes unless it is read in UTF-16 mode or the texts of
// the operation do not encode as clean UTF-8. On this path the rules give
// exactly the bytes that decoding, transforming and encoding would give, and
// a source of any size is read, transformed and written in pieces.

#include <QByteArray>

#include "text_ops/operation_types.h"

namespace quillorn {

class OutputStream;
class SourceStream;

// About one megabyte: large enough that reading and writing run at disk
// speed, small enough that memory stays flat.
constexpr qsizetype kStreamPieceSize = 1 << 20;

// The texts of an operation in the code page; each operation fills only the
// roles its rule takes.
using RuleBytes = RoleTexts<QByteArray>;

// The rule of id applied to a whole text of bytes.
QByteArray TransformBytes(OperationId id, const QByteArray& bytes, const RuleBytes& texts);

// The first piece of a source, of up to piece_size bytes: the text "empty
// file" when the source has no byte at all.
QByteArray ReadFirstPiece(SourceStream& source, qsizetype piece_size);

// The rule of id applied to the source piece by piece: first_piece (as read
// by ReadFirstPiece), then the rest of the source up to its end. The result
// goes to output in pieces of about piece_size; output is not committed.
// "Add enter to beginning of first line" looks ahead for the first line
// break and may read the source twice. source_exhausted tells that the
// first piece came out shorter than asked for, so the source has nothing
// more. Where threads are allowed, a source of several large pieces is read
// and written on threads of their own (text_ops/pieces_in_parallel.h); the
// streams are then used from those threads, one at a time each.
enum class StreamThreads { None, Allowed };
void TransformInPieces(OperationId id, const RuleBytes& texts, SourceStream& source,
                       QByteArray first_piece, OutputStream& output, qsizetype piece_size,
                       bool source_exhausted = false, StreamThreads threads = StreamThreads::Allowed);

}  // namespace quillorn
