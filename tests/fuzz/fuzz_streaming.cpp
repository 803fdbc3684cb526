// Every operation applied to a text in pieces, against the same operation
// on the whole text: piece sizes from 1 byte, reads that hand out fewer
// bytes than asked for, and every texts the fuzzer finds.

#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"
#include "tests/support/memory_streams.h"
#include "text_ops/byte_path.h"

namespace {

using namespace quillorn;

constexpr OperationId kOperations[] = {
    OperationId::AddToLineStarts, OperationId::AddToLineEnds, OperationId::InsertBeforeEach,
    OperationId::InsertAfterEach, OperationId::PrependText,   OperationId::PrependLineBreak,
    OperationId::FindAndReplace,
};

// Read sizes drawn from the fuzzer's own control bytes, so that a failing
// input replays exactly.
class ReadSizes {
 public:
  explicit ReadSizes(QByteArray control) : control_(std::move(control)) {}
  qint64 next(qint64 max) {
    if (control_.isEmpty()) return max;
    const auto byte = static_cast<unsigned char>(control_[at_++ % control_.size()]);
    return 1 + byte % max;
  }

 private:
  QByteArray control_;
  qsizetype at_ = 0;
};

QByteArray InPieces(OperationId id, const RuleBytes& texts, const QByteArray& text,
                    const QByteArray& control) {
  const qsizetype piece_size = control.isEmpty() ? 1 : 1 + static_cast<unsigned char>(control[0]) % 17;
  ReadSizes sizes(control.mid(1));
  testing::MemorySource source(text, [&](qint64 max) { return sizes.next(max); });
  testing::MemoryOutput output;
  TransformInPieces(id, texts, source, ReadFirstPiece(source, piece_size), output, piece_size);
  return output.content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto f = fuzz::Fields(data, size, 5);
  // The streamed path takes only texts that encode as clean UTF-8.
  for (int i = 1; i <= 3; ++i)
    if (!EncodesAsCleanUtf8(f[i])) return 0;
  const QByteArray text = EncodeLosslessUtf8(f[0]);
  const RuleBytes texts{EncodeLosslessUtf8(f[1]), EncodeLosslessUtf8(f[2]), EncodeLosslessUtf8(f[3])};
  const QByteArray control = EncodeLosslessUtf8(f[4]);
  const QByteArray whole_text = text.isEmpty() ? QByteArray("empty file") : text;
  for (OperationId id : kOperations)
    FUZZ_CHECK(InPieces(id, texts, text, control) == TransformBytes(id, whole_text, texts));
  return 0;
}
