#include "text_ops/byte_path.h"

#include <cstring>
#include <memory>
#include <optional>

#include "platform/file_system.h"
#include "text_ops/piecewise_rules.h"
#include "text_ops/text_file.h"
#include "text_ops/transformations.h"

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

std::unique_ptr<PiecewiseRule> RuleInPieces(OperationId id, const RuleBytes& p,
                                            const QByteArray& line_break) {
  switch (id) {
    case OperationId::AddToLineStarts: return ReplaceAllInPieces(p.x, "\n", "\n" + p.x);
    case OperationId::AddToLineEnds: return LineEndsInPieces(p.x);
    case OperationId::InsertBeforeEach: return ReplaceAllInPieces({}, p.y, p.x + p.y);
    case OperationId::InsertAfterEach: return ReplaceAllInPieces({}, p.y, p.y + p.x);
    case OperationId::PrependText: return ReplaceAllInPieces(p.x, {}, {});
    case OperationId::PrependLineBreak: return ReplaceAllInPieces(line_break, {}, {});
    case OperationId::FindAndReplace: return ReplaceAllInPieces({}, p.search, p.replacement);
  }
  return ReplaceAllInPieces({}, {}, {});
}

}  // namespace

QByteArray TransformBytes(OperationId id, const QByteArray& text, const RuleBytes& p) {
  switch (id) {
    case OperationId::AddToLineStarts: return AddToLineStarts(text, p.x);
    case OperationId::AddToLineEnds: return AddToLineEnds(text, p.x);
    case OperationId::InsertBeforeEach: return ReplaceAll(text, p.y, p.x + p.y);
    case OperationId::InsertAfterEach: return ReplaceAll(text, p.y, p.y + p.x);
    case OperationId::PrependText: return Concatenated(p.x, text);
    case OperationId::PrependLineBreak: return Concatenated(FirstLineBreakOf(text), text);
    case OperationId::FindAndReplace: return ReplaceAll(text, p.search, p.replacement);
  }
  return text;
}

QByteArray ReadFirstPiece(SourceStream& source, qsizetype piece_size) {
  QByteArray piece = ReadPiece(source, piece_size);
  return piece.isEmpty() ? kEmptyFileText.toLatin1() : piece;
}

void TransformInPieces(OperationId id, const RuleBytes& texts, SourceStream& source,
                       QByteArray first_piece, OutputStream& output, qsizetype piece_size) {
  QByteArray line_break;
  if (id == OperationId::PrependLineBreak)
    line_break = FirstLineBreakInSource(source, first_piece, piece_size);
  const std::unique_ptr<PiecewiseRule> rule = RuleInPieces(id, texts, line_break);
  PieceWriter out(output, piece_size);
  rule->feed(first_piece, out);
  first_piece = QByteArray();
  QByteArray piece(piece_size, Qt::Uninitialized);
  for (qint64 got; (got = source.read(piece.data(), piece_size)) > 0;)
    rule->feed(QByteArrayView(piece.constData(), got), out);
  rule->finish(out);
  out.flush();
}

}  // namespace quillorn
