#include "text_ops/operations.h"

#include <memory>
#include <type_traits>

#include "platform/code_page.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/path_tests.h"
#include "text_ops/byte_path.h"
#include "text_ops/text_file.h"
#include "text_ops/transformations.h"

namespace quillorn {
namespace {

// The texts every rule may use; each operation fills only its own.
struct RuleTexts {
  QString x;
  QString y;
  QString search;
  QString replacement;
};

RuleTexts TextsOf(const Operation& operation) {
  return std::visit(
      [](const auto& o) -> RuleTexts {
        using O = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<O, op::InsertBeforeEach> ||
                      std::is_same_v<O, op::InsertAfterEach>)
          return {o.text, o.each, {}, {}};
        else if constexpr (std::is_same_v<O, op::FindAndReplace>)
          return {{}, {}, o.find, o.replaceWith};
        else if constexpr (std::is_same_v<O, op::PrependLineBreak>)
          return {};
        else
          return {o.text, {}, {}, {}};
      },
      operation);
}

bool AllCleanUtf8(const RuleTexts& p) {
  return EncodesAsCleanUtf8(p.x) && EncodesAsCleanUtf8(p.y) && EncodesAsCleanUtf8(p.search) &&
         EncodesAsCleanUtf8(p.replacement);
}

RuleBytes BytesOf(const RuleTexts& p) {
  return {EncodeAnsi(p.x), EncodeAnsi(p.y), EncodeAnsi(p.search), EncodeAnsi(p.replacement)};
}

template <class Str>
Str Transform(OperationId id, const Str& text, const Str& x, const Str& y, const Str& search,
              const Str& replacement) {
  switch (id) {
    case OperationId::AddToLineStarts: return AddToLineStarts(text, x);
    case OperationId::AddToLineEnds: return AddToLineEnds(text, x);
    case OperationId::InsertBeforeEach: return ReplaceAll(text, y, x + y);
    case OperationId::InsertAfterEach: return ReplaceAll(text, y, y + x);
    case OperationId::PrependText: return Concatenated(x, text);
    case OperationId::PrependLineBreak: return Concatenated(FirstLineBreakOf(text), text);
    case OperationId::FindAndReplace: return ReplaceAll(text, search, replacement);
  }
  return text;
}

// Reads the source whole and writes the result whole: the path of sources
// in UTF-16 mode and of texts that do not encode as clean UTF-8, whose
// rules need the decoded text.
void ApplyToWholeText(FileSystem& files, const Operation& operation, const QString& source_path,
                      const QString& output) {
  const RuleTexts texts = TextsOf(operation);
  SourceText source = ReadSourceText(files, source_path);
  if (!source.utf16Mode && AllCleanUtf8(texts)) {
    const QByteArray result = TransformBytes(IdOf(operation), source.ansiBytes, BytesOf(texts));
    source.ansiBytes.clear();
    files.writeWholeFile(output, result);
    return;
  }
  const QString text = source.decoded();
  source = SourceText();
  WriteWholeText(files, output, TransformText(operation, text));
}

// The source open for reading piece by piece; nothing when it does not
// exist. As with a whole read, any other failure reaches the caller.
std::unique_ptr<SourceStream> OpenExistingSource(FileSystem& files, const QString& path) {
  try {
    return files.openSource(path);
  } catch (const Failure&) {
    if (!PathExistsOrFail(files, path)) return nullptr;
    throw;
  }
}

}  // namespace

OperationId IdOf(const Operation& operation) {
  return std::visit(
      [](const auto& o) {
        using O = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<O, op::AddToLineStarts>) return OperationId::AddToLineStarts;
        if constexpr (std::is_same_v<O, op::AddToLineEnds>) return OperationId::AddToLineEnds;
        if constexpr (std::is_same_v<O, op::InsertBeforeEach>) return OperationId::InsertBeforeEach;
        if constexpr (std::is_same_v<O, op::InsertAfterEach>) return OperationId::InsertAfterEach;
        if constexpr (std::is_same_v<O, op::PrependText>) return OperationId::PrependText;
        if constexpr (std::is_same_v<O, op::PrependLineBreak>) return OperationId::PrependLineBreak;
        if constexpr (std::is_same_v<O, op::FindAndReplace>) return OperationId::FindAndReplace;
      },
      operation);
}

QString TransformText(const Operation& operation, const QString& text) {
  const RuleTexts p = TextsOf(operation);
  return Transform<QString>(IdOf(operation), text, p.x, p.y, p.search, p.replacement);
}

void ApplyOperation(FileSystem& files, const Operation& operation, const QString& source_path,
                    const QString& output, qsizetype piece_size) {
  const OperationId id = IdOf(operation);
  const RuleTexts texts = TextsOf(operation);
  if (!AllCleanUtf8(texts)) return ApplyToWholeText(files, operation, source_path, output);
  const RuleBytes bytes = BytesOf(texts);
  const std::unique_ptr<SourceStream> source = OpenExistingSource(files, source_path);
  if (!source) {
    files.writeWholeFile(output, TransformBytes(id, QByteArray(), bytes));
    return;
  }
  QByteArray first_piece = ReadFirstPiece(*source, piece_size);
  // The mode is the first byte's: a source in UTF-16 mode is held whole.
  if (StartsInUtf16Mode(first_piece)) return ApplyToWholeText(files, operation, source_path, output);
  const std::unique_ptr<OutputStream> out = files.openOutput(output);
  TransformInPieces(id, bytes, *source, std::move(first_piece), *out, piece_size);
  out->commit();
}

}  // namespace quillorn
