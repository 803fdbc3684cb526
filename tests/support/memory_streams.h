#pragma once

// Streams over memory, for driving the piece-wise rules without a disk:
// the source hands out its bytes in pieces of sizes the test chooses, the
// output records what it was given and how.

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/file_system.h"

namespace quillorn::testing {

class MemorySource : public SourceStream {
 public:
  // next_size(max) tells how many bytes the next read hands out (at least
  // one while bytes are left, at most max); by default as many as asked.
  explicit MemorySource(QByteArray bytes, std::function<qint64(qint64 max)> next_size = {})
      : bytes_(std::move(bytes)), nextSize_(std::move(next_size)) {}

  qint64 read(char* buffer, qint64 max) override {
    qint64 count = std::min<qint64>(max, bytes_.size() - at_);
    if (nextSize_ && count > 0) count = std::clamp<qint64>(nextSize_(max), 1, count);
    std::memcpy(buffer, bytes_.constData() + at_, size_t(count));
    at_ += count;
    return count;
  }
  void rewind() override {
    at_ = 0;
    ++rewinds;
  }

  int rewinds = 0;

 private:
  QByteArray bytes_;
  std::function<qint64(qint64)> nextSize_;
  qint64 at_ = 0;
};

class MemoryOutput : public OutputStream {
 public:
  void write(QByteArrayView piece) override {
    content.append(piece);
    largestWrite = std::max(largestWrite, piece.size());
  }
  WriteOutcome commit() override {
    committed = true;
    return {};
  }

  QByteArray content;
  qsizetype largestWrite = 0;
  bool committed = false;
};

}  // namespace quillorn::testing
