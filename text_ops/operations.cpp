#include "text_ops/operations.h"

#include <memory>

#include "platform/code_page.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/path_tests.h"
#include "text_ops/byte_path.h"
#include "text_ops/operation_table.h"
#include "text_ops/text_file.h"

namespace quillorn {
namespace {

bool AllCleanUtf8(const OperationTexts& t) {
  return EncodesAsCleanUtf8(t.text) && EncodesAsCleanUtf8(t.find) &&
         EncodesAsCleanUtf8(t.replaceWith);
}

RuleBytes BytesOf(const OperationTexts& t) {
  return {EncodeLosslessUtf8(t.text), EncodeLosslessUtf8(t.find), EncodeLosslessUtf8(t.replaceWith)};
}

RoleTexts<TokenText> TokensOf(const RuleBytes& t) {
  return {TokensOfBytes(t.text), TokensOfBytes(t.find), TokensOfBytes(t.replaceWith)};
}

// The rule applied to a source read in UTF-16 mode, as the bytes it is
// written as. The source's tokens go before the result is encoded.
QByteArray TransformTokens(OperationId id, TokenText text, const OperationTexts& texts) {
  const TokenText result = RowOf(id).wholeTokens(text, TokensOf(BytesOf(texts)));
  text = TokenText();
  return BytesOfTokens(result);
}

// A source stream whose failures name the source.
class NamedSource : public SourceStream {
 public:
  NamedSource(std::unique_ptr<SourceStream> stream, const QString& path)
      : stream_(std::move(stream)), path_(path) {}
  qint64 read(char* buffer, qint64 max) override {
    return NamingPath(path_, PathRole::Source, [&] { return stream_->read(buffer, max); });
  }
  void rewind() override { NamingPath(path_, PathRole::Source, [&] { stream_->rewind(); }); }
  std::optional<PathStatus> statusWhenOpened() const override {
    return NamingPath(path_, PathRole::Source, [&] { return stream_->statusWhenOpened(); });
  }

 private:
  std::unique_ptr<SourceStream> stream_;
  const QString& path_;
};

// An output stream whose failures name the output.
class NamedOutput : public OutputStream {
 public:
  NamedOutput(std::unique_ptr<OutputStream> stream, const QString& path)
      : stream_(std::move(stream)), path_(path) {}
  void write(QByteArrayView piece) override {
    NamingPath(path_, PathRole::Output, [&] { stream_->write(piece); });
  }
  WriteOutcome commit() override {
    return NamingPath(path_, PathRole::Output, [&] { return stream_->commit(); });
  }

 private:
  std::unique_ptr<OutputStream> stream_;
  const QString& path_;
};

WriteOutcome WriteOutput(FileSystem& files, const QString& output, QByteArrayView bytes,
                         SourcePermissions source) {
  return NamingPath(output, PathRole::Output,
                    [&] { return files.writeWholeFile(output, bytes, source); });
}

// A new output is open to no one its source is closed to. A source that
// is missing, or not a regular file, gives a new output the usual mode.
SourcePermissions PermissionsOf(FileSystem& files, const QString& source_path) {
  const std::optional<PathStatus> status = StatusOrNothing(files, source_path);
  if (!status || !status->isRegularFile) return std::nullopt;
  return status->permissions;
}

// The same for the source open as source, from its status when it was
// opened where the stream tells it.
SourcePermissions PermissionsOf(FileSystem& files, const QString& source_path,
                                const SourceStream& source) {
  const std::optional<PathStatus> opened = source.statusWhenOpened();
  if (!opened) return PermissionsOf(files, source_path);
  return opened->isRegularFile ? SourcePermissions(opened->permissions) : std::nullopt;
}

qsizetype FirstReadSize(const SourceStream& source, qsizetype piece_size) {
  const std::optional<PathStatus> opened = source.statusWhenOpened();
  if (!opened || opened->size <= 0 || opened->size >= piece_size) return piece_size;
  return qsizetype(opened->size) + 1;
}

// Reads the source whole and writes the result whole: the path of sources
// in UTF-16 mode and of texts that do not encode as clean UTF-8, which the
// rules in pieces do not take.
AppliedFile ApplyToWholeText(FileSystem& files, const Operation& operation,
                             const QString& source_path, const QString& output,
                             SourcePermissions permissions) {
  const OperationTexts texts = TextsOf(operation);
  SourceText source = NamingPath(source_path, PathRole::Source,
                                 [&] { return ReadSourceText(files, source_path); });
  const QByteArray result =
      source.utf16Mode ? TransformTokens(IdOf(operation), std::move(source.utf16Text), texts)
                       : TransformBytes(IdOf(operation), source.rawBytes, BytesOf(texts));
  const bool missing = source.missing;
  source = SourceText();
  return {WriteOutput(files, output, result, permissions), missing};
}

// The source open for reading piece by piece; nothing when it does not
// exist. As with a whole read, any other failure reaches the caller, a link
// not followed too, whether or not its target exists.
std::unique_ptr<SourceStream> OpenExistingSource(FileSystem& files, const QString& path) {
  return NamingPath(path, PathRole::Source, [&]() -> std::unique_ptr<SourceStream> {
    try {
      return std::make_unique<NamedSource>(files.openSource(path), path);
    } catch (const Failure& failure) {
      if (failure.kind() != FailureKind::LinkNotFollowed && !PathExistsOrFail(files, path))
        return nullptr;
      throw;
    }
  });
}

}  // namespace

QString TransformText(const Operation& operation, const QString& text) {
  const QByteArray result =
      TransformBytes(IdOf(operation), EncodeLosslessUtf8(text), BytesOf(TextsOf(operation)));
  return DecodeLosslessUtf8(result);
}

AppliedFile ApplyOperation(FileSystem& files, const Operation& operation,
                           const QString& source_path, const QString& output,
                           qsizetype piece_size) {
  const OperationId id = IdOf(operation);
  const OperationTexts texts = TextsOf(operation);
  if (!AllCleanUtf8(texts))
    return ApplyToWholeText(files, operation, source_path, output, PermissionsOf(files, source_path));
  const RuleBytes bytes = BytesOf(texts);
  const std::unique_ptr<SourceStream> source = OpenExistingSource(files, source_path);
  if (!source)
    return {WriteOutput(files, output, TransformBytes(id, QByteArray(), bytes), std::nullopt), true};
  const SourcePermissions permissions = PermissionsOf(files, source_path, *source);
  // A file smaller than a piece, as opened, is read whole by one read of
  // its own size and a byte more, which then tells it has no more.
  const qsizetype first_read = FirstReadSize(*source, piece_size);
  QByteArray first_piece = ReadFirstPiece(*source, first_read);
  const bool exhausted = first_piece.size() < first_read;
  // The mode is the first byte's: a source in UTF-16 mode is held whole.
  if (StartsInUtf16Mode(first_piece))
    return ApplyToWholeText(files, operation, source_path, output, permissions);
  const auto out = NamingPath(output, PathRole::Output, [&] {
    return std::make_unique<NamedOutput>(files.openOutput(output, permissions), output);
  });
  // A double that scripts its answers keeps its streams on the run's thread.
  const StreamThreads threads = files.allowsConcurrentUse() ? StreamThreads::Allowed : StreamThreads::None;
  TransformInPieces(id, bytes, *source, std::move(first_piece), *out, piece_size, exhausted, threads);
  return {out->commit(), false};
}

}  // namespace quillorn
