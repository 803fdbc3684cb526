#include "cli/filter_mode.h"

#include <QByteArray>

#include "cli/batch_mode.h"
#include "cli/command_line.h"
#include "platform/code_page.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "text_ops/byte_path.h"
#include "text_ops/operation_table.h"
#include "text_ops/text_file.h"
#include "text_ops/token_text.h"

namespace quillorn {
namespace {

// Standard input as a source read once from its start.
class StandardInput : public SourceStream {
 public:
  explicit StandardInput(Console& console) : console_(console) {}
  qint64 read(char* buffer, qint64 max) override {
    qint64 filled = 0;
    while (filled < max) {
      const qint64 got = console_.readIn(buffer + filled, max - filled);
      if (got == 0) break;
      filled += got;
    }
    return filled;
  }
  // A stream cannot start again: what was read is kept for a second pass.
  void rewind() override { throw Failure(FailureKind::InvalidArgument); }

 private:
  Console& console_;
};

// Standard input kept whole as it is read, so that it can be read again
// from its start ("Add enter to beginning of first line" looks ahead).
class KeptInput : public SourceStream {
 public:
  explicit KeptInput(SourceStream& input) : input_(input) {}
  qint64 read(char* buffer, qint64 max) override {
    if (at_ < kept_.size()) {
      const qint64 taken = std::min<qint64>(max, kept_.size() - at_);
      std::copy_n(kept_.constData() + at_, taken, buffer);
      at_ += taken;
      return taken;
    }
    const qint64 got = input_.read(buffer, max);
    if (keeping_) kept_.append(buffer, got);
    at_ += got;
    return got;
  }
  // The second pass is the last: from here on nothing more is kept.
  void rewind() override {
    if (!keeping_) throw Failure(FailureKind::InvalidArgument);
    at_ = 0;
    keeping_ = false;
  }
  void stopKeeping() { keeping_ = false; }

 private:
  SourceStream& input_;
  QByteArray kept_;
  qint64 at_ = 0;
  bool keeping_ = true;
};

class StandardOutput : public OutputStream {
 public:
  explicit StandardOutput(Console& console) : console_(console) {}
  void write(QByteArrayView piece) override { console_.writeOutBytes(piece); }
  WriteOutcome commit() override { return {}; }

 private:
  Console& console_;
};

QByteArray ReadToEnd(SourceStream& source, QByteArray bytes) {
  char buffer[64 * 1024];
  for (qint64 got; (got = source.read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
  return bytes;
}

RuleBytes BytesOf(const OperationTexts& t) {
  return {EncodeLosslessUtf8(t.text), EncodeLosslessUtf8(t.find),
          EncodeLosslessUtf8(t.replaceWith)};
}

bool AllCleanUtf8(const OperationTexts& t) {
  return EncodesAsCleanUtf8(t.text) && EncodesAsCleanUtf8(t.find) &&
         EncodesAsCleanUtf8(t.replaceWith);
}

// The whole text's rule, as a file held whole is transformed.
QByteArray TransformWhole(const Operation& operation, const QByteArray& bytes) {
  const OperationId id = IdOf(operation);
  const RuleBytes texts = BytesOf(TextsOf(operation));
  if (!StartsInUtf16Mode(bytes)) return TransformBytes(id, bytes, texts);
  const TokenText text = DecodeUtf16Tokens(bytes, bytes.startsWith("\xFE\xFF"));
  const RoleTexts<TokenText> tokens{TokensOfBytes(texts.text), TokensOfBytes(texts.find),
                                    TokensOfBytes(texts.replaceWith)};
  return BytesOfTokens(RowOf(id).wholeTokens(text, tokens));
}

void Filter(const Operation& operation, Console& console) {
  StandardInput input(console);
  KeptInput kept(input);
  StandardOutput output(console);
  QByteArray first_piece = ReadFirstPiece(kept, kStreamPieceSize);
  const bool exhausted = first_piece.size() < kStreamPieceSize;
  if (StartsInUtf16Mode(first_piece) || !AllCleanUtf8(TextsOf(operation))) {
    kept.stopKeeping();
    return output.write(TransformWhole(operation, ReadToEnd(kept, std::move(first_piece))));
  }
  const OperationId id = IdOf(operation);
  // Only the rule that looks ahead reads the input twice; any other needs
  // no copy of what it has passed.
  if (id != OperationId::PrependLineBreak) kept.stopKeeping();
  TransformInPieces(id, BytesOf(TextsOf(operation)), kept, std::move(first_piece), output,
                    kStreamPieceSize, exhausted);
}

}  // namespace

int RunFilterMode(const BatchOptions& options, Console& console) {
  try {
    Filter(options.operation, console);
    return kExitAllWritten;
  } catch (const Failure& failure) {
    console.writeError(QStringLiteral("quillorn: standard input: ") + failure.description() +
                       u'\n');
    return kExitSomeFailed;
  }
}

}  // namespace quillorn
