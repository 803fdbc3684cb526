#include <gtest/gtest.h>

#include <atomic>
#include <random>

#include "platform/failure.h"
#include "support/memory_streams.h"
#include "text_ops/byte_path.h"

namespace quillorn {
namespace {

using testing::MemoryOutput;
using testing::MemorySource;

// Large enough that sources of several pieces are read and written on
// threads of their own.
constexpr qsizetype kPiece = 64 * 1024;

struct LargeCase {
  const char* name;
  OperationId id;
  RuleBytes texts;
  QByteArray unit;  // repeated until the source spans several pieces
};

// Occurrences, CR LFs and a byte-order mark fall across piece borders, and
// one case emits parts larger than a piece (no occurrence at all).
const LargeCase kLargeCases[] = {
    {"find and replace", OperationId::FindAndReplace, {{}, "fox", "cat"}, "the quick brown fox\r\n"},
    {"find across borders", OperationId::FindAndReplace, {{}, "abcab", "X"}, "abcabcab"},
    {"nothing found", OperationId::FindAndReplace, {{}, "zebra", "X"}, "no such animal here\n"},
    {"replaced by much more", OperationId::FindAndReplace, {{}, "a", QByteArray(300, '+')}, "abc"},
    {"line starts", OperationId::AddToLineStarts, {"> ", {}, {}}, "line\r\n"},
    {"line ends", OperationId::AddToLineEnds, {";", {}, {}}, "a\rb\r\n\n"},
    {"after each", OperationId::InsertAfterEach, {"-", "\r\n", {}}, "x\r\n"},
    {"first break far in", OperationId::PrependLineBreak, {}, "abcdefgh"},
    {"prepend after a mark", OperationId::PrependText, {"*", {}, {}}, "\xef\xbb\xbf" "ab\n"},
};

QByteArray Repeated(const QByteArray& unit, qsizetype at_least) {
  QByteArray bytes;
  while (bytes.size() < at_least) bytes += unit;
  return bytes;
}

QByteArray InPieces(const LargeCase& c, const QByteArray& source_bytes,
                    std::function<qint64(qint64)> reads = {},
                    StreamThreads threads = StreamThreads::Allowed) {
  MemorySource source(source_bytes, std::move(reads));
  MemoryOutput output;
  TransformInPieces(c.id, c.texts, source, ReadFirstPiece(source, kPiece), output, kPiece, false, threads);
  EXPECT_FALSE(output.committed);
  return output.content;
}

TEST(PiecesInParallel, LargeSourcesGiveTheWholeTextResult) {
  std::mt19937 random(7);
  for (const LargeCase& c : kLargeCases) {
    SCOPED_TRACE(c.name);
    const QByteArray source = Repeated(c.unit, 5 * kPiece + 17);
    const QByteArray expected = TransformBytes(c.id, source, c.texts);
    EXPECT_EQ(InPieces(c, source), expected);
    EXPECT_EQ(InPieces(c, source, [&](qint64 max) { return 1 + qint64(random() % max); }), expected);
    EXPECT_EQ(InPieces(c, source, {}, StreamThreads::None), expected);
  }
}

// A source that fails on its nth read.
class FailingSource : public MemorySource {
 public:
  FailingSource(QByteArray bytes, int failing_read) : MemorySource(std::move(bytes)), failingRead_(failing_read) {}
  qint64 read(char* buffer, qint64 max) override {
    if (++reads_ == failingRead_) throw Failure(FailureKind::InputOutputError);
    return MemorySource::read(buffer, max);
  }

 private:
  int failingRead_;
  int reads_ = 0;
};

// An output that fails on its nth write, and counts the writes tried after.
class FailingOutput : public MemoryOutput {
 public:
  explicit FailingOutput(int failing_write) : failingWrite_(failing_write) {}
  void write(QByteArrayView piece) override {
    if (++writes_ == failingWrite_) throw Failure(FailureKind::DiskFull);
    if (writes_ > failingWrite_) ++writesAfterFailure;
    MemoryOutput::write(piece);
  }
  std::atomic<int> writesAfterFailure = 0;

 private:
  int failingWrite_;
  std::atomic<int> writes_ = 0;
};

// A failure on either side's thread reaches the caller as it was thrown,
// and once a write failed nothing more is written.
TEST(PiecesInParallel, FailuresOnEitherSideReachTheCaller) {
  const LargeCase& c = kLargeCases[0];
  const QByteArray source = Repeated(c.unit, 8 * kPiece);
  for (int failing = 2; failing <= 5; ++failing) {
    SCOPED_TRACE(failing);
    FailingSource failing_source(source, failing);
    MemoryOutput output;
    try {
      TransformInPieces(c.id, c.texts, failing_source, ReadFirstPiece(failing_source, kPiece), output, kPiece);
      ADD_FAILURE() << "a failed read was not reported";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind(), FailureKind::InputOutputError);
    }

    MemorySource intact(source);
    FailingOutput failing_output(failing);
    try {
      TransformInPieces(c.id, c.texts, intact, ReadFirstPiece(intact, kPiece), failing_output, kPiece);
      ADD_FAILURE() << "a failed write was not reported";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind(), FailureKind::DiskFull);
    }
    EXPECT_EQ(failing_output.writesAfterFailure, 0);
  }
}

}  // namespace
}  // namespace quillorn
