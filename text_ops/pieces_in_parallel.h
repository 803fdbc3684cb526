#pragma once

// Reading and writing a large source's pieces on threads of their own, so
// that the disk's copies overlap the rule's work: one thread reads the next
// piece while the rule transforms this one, and another writes (and, in
// the output, compares and hashes) the piece the rule emitted before.
// Every piece changes hands whole, without a copy: each side owns two
// buffers and passes one over while it fills or drains the other.

#include <QByteArrayView>
#include <QtGlobal>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace quillorn {

class OutputStream;
class SourceStream;

// The source's next pieces, each read on a thread of its own one piece
// ahead of the caller.
class PiecesReadAhead {
 public:
  // Throws std::system_error where no thread can be started.
  PiecesReadAhead(SourceStream& source, qsizetype piece_size);
  // The same, or nothing where no thread can be started (a limit on the
  // process's threads or address space): the caller then reads in turn.
  static std::unique_ptr<PiecesReadAhead> StartOrNothing(SourceStream& source, qsizetype piece_size);
  // Waits for a read under way; reads nothing more.
  ~PiecesReadAhead();
  PiecesReadAhead(const PiecesReadAhead&) = delete;
  PiecesReadAhead& operator=(const PiecesReadAhead&) = delete;

  // The next piece, valid until the next call; empty at the source's end.
  // Throws what reading threw.
  QByteArrayView next();

 private:
  struct Slot {
    std::unique_ptr<char[]> bytes;
    qint64 size = 0;
    std::exception_ptr error;
    bool full = false;
  };
  void readPieces();

  SourceStream& source_;
  const qsizetype pieceSize_;
  Slot slots_[2];
  int taken_ = 0;          // the slot the caller reads next (or holds)
  bool holding_ = false;   // the caller still holds slots_[taken_]
  bool stopping_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread reader_;
};

// Pieces handed on to be written to the output on a thread of its own, in
// the order they were handed on.
class PiecesWrittenBehind {
 public:
  // Throws std::system_error where no thread can be started.
  PiecesWrittenBehind(OutputStream& output, qsizetype piece_size);
  // The same, or nothing where no thread can be started: the caller then
  // writes in turn.
  static std::unique_ptr<PiecesWrittenBehind> StartOrNothing(OutputStream& output, qsizetype piece_size);
  // Waits for a write under way; writes nothing more.
  ~PiecesWrittenBehind();
  PiecesWrittenBehind(const PiecesWrittenBehind&) = delete;
  PiecesWrittenBehind& operator=(const PiecesWrittenBehind&) = delete;

  // Hands on the first used bytes of piece and gives back an empty buffer
  // of piece_size bytes to fill next, once the piece before is written.
  // Throws what writing an earlier piece threw.
  std::unique_ptr<char[]> handOn(std::unique_ptr<char[]> piece, qsizetype used);
  // Waits until every piece handed on is written. Throws what writing threw.
  void drain();

 private:
  void writePieces();
  void waitUntilIdle(std::unique_lock<std::mutex>& lock);

  OutputStream& output_;
  std::unique_ptr<char[]> spare_;    // a buffer free to fill, once written
  std::unique_ptr<char[]> pending_;  // handed on, not yet taken by the writer
  qsizetype pendingSize_ = 0;
  bool writing_ = false;
  bool stopping_ = false;
  std::exception_ptr error_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread writer_;
};

}  // namespace quillorn
