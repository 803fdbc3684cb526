#include "text_ops/piecewise_rules.h"

#include <cstring>

#include "platform/file_system.h"
#include "text_ops/pieces_in_parallel.h"
#include "text_ops/transformations.h"

namespace quillorn {

// The buffer's pages are touched only as far as it is filled, so a small
// file's output costs no more than its size.
PieceWriter::PieceWriter(OutputStream& output, qsizetype piece_size, Writing writing)
    : output_(output),
      behind_(writing == Writing::Behind ? PiecesWrittenBehind::StartOrNothing(output, piece_size)
                                         : nullptr),
      pieceSize_(piece_size),
      buffer_(std::make_unique_for_overwrite<char[]>(size_t(piece_size))) {}

PieceWriter::~PieceWriter() = default;

void PieceWriter::putLarge(QByteArrayView bytes) {
  if (bytes.size() >= pieceSize_) {
    // A large part is written straight from where it lies, which may be a
    // buffer its owner reuses at once: everything before it is written
    // first, and it is written before put returns.
    flush();
    return output_.write(bytes);
  }
  handOn();
  std::memcpy(buffer_.get(), bytes.data(), size_t(bytes.size()));
  used_ = bytes.size();
}

void PieceWriter::handOn() {
  if (used_ == 0) return;
  if (behind_)
    buffer_ = behind_->handOn(std::move(buffer_), used_);
  else
    output_.write(QByteArrayView(buffer_.get(), used_));
  used_ = 0;
}

void PieceWriter::flush() {
  handOn();
  if (behind_) behind_->drain();
}

namespace {

// Where the unfinished tail of text begins: the leftmost position from
// `from` on whose rest is a proper start of find (and so may become an
// occurrence with the next piece); text.size() when there is none.
qsizetype StartOfPossibleOccurrence(QByteArrayView text, QByteArrayView find, qsizetype from) {
  const qsizetype earliest = std::max(from, text.size() - (find.size() - 1));
  for (qsizetype at = earliest; at < text.size(); ++at) {
    const void* hit = std::memchr(text.data() + at, find.front(), size_t(text.size() - at));
    if (!hit) break;
    at = static_cast<const char*>(hit) - text.data();
    if (std::memcmp(text.data() + at, find.data(), size_t(text.size() - at)) == 0) return at;
  }
  return text.size();
}

class ReplaceAllRule : public PiecewiseRule {
 public:
  ReplaceAllRule(QByteArray head, QByteArray find, QByteArray by)
      : head_(std::move(head)),
        find_(std::move(find)),
        by_(std::move(by)),
        started_(head_.isEmpty()) {}

  void feed(QByteArrayView piece, PieceWriter& out) override {
    if (!started_) return open(piece, out);
    if (find_.isEmpty()) return out.put(piece);
    if (held_.isEmpty()) return scan(piece, out);
    held_.append(piece);
    const QByteArray text = std::exchange(held_, QByteArray());
    scan(text, out);
  }

  void finish(PieceWriter& out) override {
    if (!started_) start(out);
    out.put(held_);
    held_.clear();
  }

 private:
  // Until the head is out, the first bytes are held back as long as they
  // may still become a byte-order mark, which goes before the head.
  void open(QByteArrayView piece, PieceWriter& out) {
    if (opening_.isEmpty() && piece.size() >= kMark.size()) return start(piece, out);
    opening_.append(piece);
    if (opening_.size() < kMark.size() && kMark.startsWith(opening_)) return;
    const QByteArray opening = std::exchange(opening_, QByteArray());
    start(opening, out);
  }

  void start(QByteArrayView opening, PieceWriter& out) {
    started_ = true;
    const qsizetype mark = opening.startsWith(kMark) ? kMark.size() : 0;
    out.put(opening.first(mark));
    out.put(head_);
    feed(opening.sliced(mark), out);
  }
  void start(PieceWriter& out) { start(std::exchange(opening_, QByteArray()), out); }

  static constexpr QByteArrayView kMark{"\xEF\xBB\xBF"};

  // Emits text with its whole occurrences replaced and holds back a tail
  // that may be the start of an occurrence.
  void scan(QByteArrayView text, PieceWriter& out) {
    qsizetype from = 0;
    for (qsizetype at = FindBytes(text, find_, 0); at >= 0; at = FindBytes(text, find_, from)) {
      out.put(text.sliced(from, at - from));
      out.put(by_);
      from = at + find_.size();
    }
    const qsizetype tail = StartOfPossibleOccurrence(text, find_, from);
    out.put(text.sliced(from, tail - from));
    held_ = text.sliced(tail).toByteArray();
  }

  QByteArray head_;
  QByteArray find_;
  QByteArray by_;
  QByteArray held_;
  QByteArray opening_;
  bool started_;
};

class LineEndsRule : public PiecewiseRule {
 public:
  explicit LineEndsRule(QByteArray x) : x_(std::move(x)) {}

  void feed(QByteArrayView piece, PieceWriter& out) override {
    if (piece.isEmpty()) return;
    qsizetype from = 0;
    // A CR held back from the last piece goes before this piece, and x goes
    // before that CR when the piece begins with its LF.
    if (heldCr_) {
      heldCr_ = false;
      if (piece.front() == '\n') {
        out.put(x_);
        out.put("\r\n");
        from = 1;
      } else {
        out.put("\r");
      }
    }
    for (const char* lf = Find(piece, from); lf; lf = Find(piece, from)) {
      const qsizetype at = lf - piece.data();
      const qsizetype insert_at = at > from && piece[at - 1] == '\r' ? at - 1 : at;
      out.put(piece.sliced(from, insert_at - from));
      out.put(x_);
      out.put(piece.sliced(insert_at, at + 1 - insert_at));
      from = at + 1;
    }
    heldCr_ = piece.back() == '\r' && from < piece.size();
    out.put(piece.sliced(from, piece.size() - from - (heldCr_ ? 1 : 0)));
  }

  void finish(PieceWriter& out) override {
    if (heldCr_) out.put("\r");
    heldCr_ = false;
    out.put(x_);
  }

 private:
  static const char* Find(QByteArrayView piece, qsizetype from) {
    return static_cast<const char*>(
        std::memchr(piece.data() + from, '\n', size_t(piece.size() - from)));
  }

  QByteArray x_;
  bool heldCr_ = false;
};

}  // namespace

std::unique_ptr<PiecewiseRule> ReplaceAllInPieces(QByteArray head, QByteArray find, QByteArray by) {
  return std::make_unique<ReplaceAllRule>(std::move(head), std::move(find), std::move(by));
}

std::unique_ptr<PiecewiseRule> LineEndsInPieces(QByteArray x) {
  return std::make_unique<LineEndsRule>(std::move(x));
}

}  // namespace quillorn
