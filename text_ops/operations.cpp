#include "text_ops/operations.h"

#include <type_traits>

#include "platform/code_page.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "text_ops/text_file.h"
#include "text_ops/transformations.h"

namespace quillorn {
namespace {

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

// The rule applied to a file's raw UTF-8 bytes, which gives exactly the bytes
// that decoding, transforming and encoding would give, without holding the
// text as UTF-16.
QByteArray TransformBytes(OperationId id, const QByteArray& bytes, const RuleTexts& p) {
  return Transform<QByteArray>(id, bytes, EncodeAnsi(p.x), EncodeAnsi(p.y), EncodeAnsi(p.search),
                               EncodeAnsi(p.replacement));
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
                    const QString& output) {
  const OperationId id = IdOf(operation);
  const RuleTexts texts = TextsOf(operation);
  SourceText source = ReadSourceText(files, source_path);
  if (!source.utf16Mode && AllCleanUtf8(texts)) {
    const QByteArray result = TransformBytes(id, source.ansiBytes, texts);
    source.ansiBytes.clear();
    files.writeWholeFile(output, result);
    return;
  }
  const QString text = source.decoded();
  source = SourceText();
  WriteWholeText(files, output, TransformText(operation, text));
}

}  // namespace quillorn
