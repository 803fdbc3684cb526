/*
 * Moves file reading and writing onto helper threads so they overlap the transform.
 * PiecesReadAhead has its reader fill two buffers in turn while next hands the other to the
 * caller; PiecesWrittenBehind writes a filled buffer on its own thread and hands back the one it
 * last finished. Each guards its flags with one mutex and one condition variable, and a failure on
 * a helper thread is stored and rethrown to the caller.
 */
#include "text_ops/pieces_in_parallel.h"

#include <system_error>

#include "platform/file_system.h"

namespace quillorn {

PiecesReadAhead::PiecesReadAhead(SourceStream& source, qsizetype piece_size)
    : source_(source), pieceSize_(piece_size) {
  for (Slot& slot : slots_) slot.bytes = std::make_unique_for_overwrite<char[]>(size_t(piece_size));
  reader_ = std::thread([this] { readPieces(); });
}

// A failure to start the thread yields nullptr instead of an exception.
std::unique_ptr<PiecesReadAhead> PiecesReadAhead::StartOrNothing(SourceStream& source, qsizetype piece_size) {
  try {
    return std::make_unique<PiecesReadAhead>(source, piece_size);
  } catch (const std::system_error&) {
    return nullptr;
  }
}

PiecesReadAhead::~PiecesReadAhead() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  reader_.join();
}

void PiecesReadAhead::readPieces() {
  for (int at = 0;; at ^= 1) {
    Slot& slot = slots_[at];
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stopping_ || !slot.full; });
      if (stopping_) return;
    }
    // The slot is free: the caller touches it again only once it is full.
    qint64 size = 0;
    std::exception_ptr error;
    try {
      // Reads outside the lock so the caller can use the other slot meanwhile; a short read that
      // is not zero is still a piece, not the end.
      size = source_.read(slot.bytes.get(), pieceSize_);
    } catch (...) {
      error = std::current_exception();
    }
    {
      const std::lock_guard lock(mutex_);
      slot.size = size;
      slot.error = error;
      slot.full = true;
    }
    changed_.notify_all();
    // A zero read or a failure ends the thread and leaves that slot full, so next finds it again
    // on every later call.
    if (size == 0 || error) return;
  }
}

QByteArrayView PiecesReadAhead::next() {
  std::unique_lock lock(mutex_);
  // The slot from the previous call is released only here, so a returned view stays valid until
  // the next call.
  if (holding_) {
    slots_[taken_].full = false;
    taken_ ^= 1;
    holding_ = false;
    changed_.notify_all();
  }
  Slot& slot = slots_[taken_];
  changed_.wait(lock, [&] { return slot.full; });
  if (slot.error) std::rethrow_exception(slot.error);
  // The end stays taken: the reader has stopped, and every later call
  // sees the end again.
  if (slot.size == 0) return {};
  holding_ = true;
  return QByteArrayView(slot.bytes.get(), slot.size);
}

PiecesWrittenBehind::PiecesWrittenBehind(OutputStream& output, qsizetype piece_size)
    : output_(output), spare_(std::make_unique_for_overwrite<char[]>(size_t(piece_size))) {
  writer_ = std::thread([this] { writePieces(); });
}

std::unique_ptr<PiecesWrittenBehind> PiecesWrittenBehind::StartOrNothing(OutputStream& output,
                                                                      qsizetype piece_size) {
  try {
    return std::make_unique<PiecesWrittenBehind>(output, piece_size);
  } catch (const std::system_error&) {
    return nullptr;
  }
}

PiecesWrittenBehind::~PiecesWrittenBehind() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  writer_.join();
}

void PiecesWrittenBehind::writePieces() {
  for (;;) {
    std::unique_ptr<char[]> piece;
    qsizetype size = 0;
    {
      std::unique_lock lock(mutex_);
      // Stopping wins over a pending piece, so a piece handed on but not yet taken is dropped:
      // drain must come before destruction for everything to be written.
      changed_.wait(lock, [&] { return stopping_ || pending_; });
      if (stopping_) return;
      piece = std::move(pending_);
      size = pendingSize_;
      writing_ = true;
    }
    std::exception_ptr error;
    try {
      output_.write(QByteArrayView(piece.get(), size));
    } catch (...) {
      error = std::current_exception();
    }
    {
      const std::lock_guard lock(mutex_);
      writing_ = false;
      spare_ = std::move(piece);
      if (error && !error_) error_ = error;
    }
    changed_.notify_all();
  }
}

void PiecesWrittenBehind::waitUntilIdle(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [&] { return !pending_ && !writing_; });
  // After a failed write nothing more is written: the output is lost.
  if (error_) std::rethrow_exception(error_);
}

// Waits until the last piece is written, takes ownership of piece and returns the spare for the
// caller to fill next; with the constructor's spare, two buffers take turns: hand on A and get B,
// hand on B and get A back once A is written.
std::unique_ptr<char[]> PiecesWrittenBehind::handOn(std::unique_ptr<char[]> piece, qsizetype used) {
  std::unique_lock lock(mutex_);
  waitUntilIdle(lock);
  pending_ = std::move(piece);
  pendingSize_ = used;
  std::unique_ptr<char[]> free = std::move(spare_);
  lock.unlock();
  changed_.notify_all();
  return free;
}

void PiecesWrittenBehind::drain() {
  std::unique_lock lock(mutex_);
  waitUntilIdle(lock);
}

}  // namespace quillorn
