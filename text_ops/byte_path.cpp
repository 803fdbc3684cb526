#include "text_ops/byte_path.h"

#include <cstring>
#include <memory>
#include <optional>

#include "platform/file_system.h"
#include "text_ops/operation_table.h"
#include "text_ops/pieces_in_parallel.h"
#include "text_ops/piecewise_rules.h"
#include "text_ops/text_file.h"

namespace quillorn {
namespace {

QByteArray ReadPiece(SourceStream& source, qsizetype piece_size) {
  QByteArray piece(piece_size, Qt::Uninitialized);
  piece.truncate(source.read(piece.data(), piece_size));
  return piece;
}

// The kind of the first line break in bytes (CR LF or LF), when there is
// one; before is the byte that came before them.
std::optional<QByteArray> FirstBreakIn(QByteArrayView bytes, char before) {
  const void* hit = std::memchr(bytes.data(), '\n', size_t(bytes.size()));
  if (!hit) return std::nullopt;
  const qsizetype at = static_cast<const char*>(hit) - bytes.data();
  const char previous = at > 0 ? bytes[at - 1] : before;
  return QByteArray(previous == '\r' ? "\r\n" : "\n");
}

// The source's first line break kind, LF when it has none. Only the first
// LF is looked for, piece by piece; when it lies beyond the first piece the
// source is read again from its start, and first_piece read anew.
QByteArray FirstLineBreakInSource(SourceStream& source, QByteArray& first_piece, qsizetype piece_size) {
  if (auto found = FirstBreakIn(first_piece, '\0')) return *found;
  std::optional<QByteArray> found;
  bool read_beyond = false;
  char before = first_piece.isEmpty() ? '\0' : first_piece.back();
  QByteArray piece(piece_size, Qt::Uninitialized);
  while (!found) {
    const qint64 got = source.read(piece.data(), piece_size);
    if (got == 0) break;
    read_beyond = true;
    found = FirstBreakIn(QByteArrayView(piece.constData(), got), before);
    before = piece[got - 1];
  }
  if (read_beyond) {
    source.rewind();
    first_piece = ReadPiece(source, piece_size);
  }
  return found.value_or(QByteArray("\n"));
}

}  // namespace

QByteArray TransformBytes(OperationId id, const QByteArray& text, const RuleBytes& texts) {
  return RowOf(id).wholeBytes(text, texts);
}

namespace {

constexpr qsizetype kSmallWrite = 64 * 1024;

// A source that takes more than one piece of at least this size is read
// and written on threads of their own beside the rule's: the threads cost
// less than the copies they overlap.
constexpr qsizetype kSmallestPieceInParallel = 64 * 1024;

}  // namespace

QByteArray ReadFirstPiece(SourceStream& source, qsizetype piece_size) {
  QByteArray piece = ReadPiece(source, piece_size);
  return piece.isEmpty() ? kEmptyFileText.toLatin1() : piece;
}

void TransformInPieces(OperationId id, const RuleBytes& texts, SourceStream& source,
                       QByteArray first_piece, OutputStream& output, qsizetype piece_size,
                       bool source_exhausted, StreamThreads threads) {
  const OperationRow& row = RowOf(id);
  QByteArray first_break;
  if (row.looksForFirstBreak) first_break = FirstLineBreakInSource(source, first_piece, piece_size);
  const std::unique_ptr<PiecewiseRule> rule = row.inPieces(texts, first_break);
  // A source held whole in its first piece needs no room for more pieces,
  // and its result seldom more than twice its size: a small file then costs
  // no large allocation (each one a system call or two).
  const qsizetype write_size =
      source_exhausted ? std::min(piece_size, std::max<qsizetype>(kSmallWrite, 2 * first_piece.size()))
                       : piece_size;
  const bool in_parallel = threads == StreamThreads::Allowed && !source_exhausted &&
                           piece_size >= kSmallestPieceInParallel;
  PieceWriter out(output, write_size,
                  in_parallel ? PieceWriter::Writing::Behind : PieceWriter::Writing::InTurn);
  rule->feed(first_piece, out);
  first_piece = QByteArray();
  const auto ahead = in_parallel ? PiecesReadAhead::StartOrNothing(source, piece_size) : nullptr;
  if (ahead) {
    for (QByteArrayView piece; !(piece = ahead->next()).isEmpty();) rule->feed(piece, out);
  } else if (!source_exhausted) {
    QByteArray piece(piece_size, Qt::Uninitialized);
    for (qint64 got; (got = source.read(piece.data(), piece_size)) > 0;)
      rule->feed(QByteArrayView(piece.constData(), got), out);
  }
  rule->finish(out);
  out.flush();
}

}  // namespace quillorn
