#pragma once

// The byte rules of the operations (text_ops/transformations.h) applied to a
// text that arrives in pieces of any size, down to single bytes. Each rule
// holds back only what the next piece may still change: the start of a
// possible occurrence that a piece cut in two, or a CR whose LF may follow.
// What they emit over all pieces is byte for byte what the rule gives on
// the whole text.

#include <QByteArray>
#include <QByteArrayView>
#include <cstring>
#include <memory>

namespace quillorn {

class OutputStream;
class PiecesWrittenBehind;

// Gathers the small parts the rules emit into pieces of about one size
// before they go to the output; a part larger than that goes on as it is.
// Memory stays within about twice the size whatever the rule emits.
// Written behind, each gathered piece goes to the output on a thread of its
// own while the next is gathered.
class PieceWriter {
 public:
  enum class Writing { InTurn, Behind };
  PieceWriter(OutputStream& output, qsizetype piece_size, Writing writing = Writing::InTurn);
  ~PieceWriter();

  // Called for every occurrence and every line, so the common case is a
  // copy into the buffer and nothing more.
  void put(QByteArrayView bytes) {
    if (bytes.isEmpty()) return;  // an empty text may have no data at all
    if (bytes.size() <= pieceSize_ - used_) {
      std::memcpy(buffer_.get() + used_, bytes.data(), size_t(bytes.size()));
      used_ += bytes.size();
    } else {
      putLarge(bytes);
    }
  }
  // Everything put so far goes to the output, and has gone there on return.
  void flush();

 private:
  void putLarge(QByteArrayView bytes);
  void handOn();

  OutputStream& output_;
  std::unique_ptr<PiecesWrittenBehind> behind_;
  qsizetype pieceSize_;
  std::unique_ptr<char[]> buffer_;
  qsizetype used_ = 0;
};

class PiecewiseRule {
 public:
  virtual ~PiecewiseRule() = default;
  // Emits the result of the text so far, less what is held back.
  virtual void feed(QByteArrayView piece, PieceWriter& out) = 0;
  // The text has ended: emits what was held back and the closing text.
  virtual void finish(PieceWriter& out) = 0;
};

// head + ReplaceAll(text, find, by): every leftmost occurrence of find,
// case-sensitive and never overlapping, replaced by by. An empty find
// copies the text. A head goes after a byte-order mark that begins the
// text, which stays first; the rules with a head look for LF or nothing,
// so the mark is never part of an occurrence.
std::unique_ptr<PiecewiseRule> ReplaceAllInPieces(QByteArray head, QByteArray find, QByteArray by);

// x before every line break (before the CR of a CR LF, before a lone LF) and
// at the end.
std::unique_ptr<PiecewiseRule> LineEndsInPieces(QByteArray x);

}  // namespace quillorn
