#include "text_ops/change_count.h"

#include <type_traits>

#include "platform/code_page.h"
#include "text_ops/text_file.h"
#include "text_ops/transformations.h"

namespace quillorn {
namespace {

// One more than the breaks: the rules put x at every break and once more at
// the start or the end.
template <class Str>
qsizetype LineCount(const Str& text) {
  return CountOccurrences(text, Str(1, TextUnits<Str>::kLf)) + 1;
}

// The text the operation looks for, or nothing for the operations that look
// for none.
QString NeedleOf(const Operation& operation) {
  return std::visit(
      [](const auto& o) -> QString {
        using O = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<O, op::InsertBeforeEach> ||
                      std::is_same_v<O, op::InsertAfterEach>)
          return o.each;
        else if constexpr (std::is_same_v<O, op::FindAndReplace>)
          return o.find;
        else
          return QString();
      },
      operation);
}

// Str is the decoded text or, for a UTF-8 source, its raw bytes; both give
// the same counts (see transformations.h), the bytes without decoding.
template <class Str>
qsizetype Count(OperationId id, const Str& text, const Str& needle) {
  switch (id) {
    case OperationId::AddToLineStarts:
    case OperationId::AddToLineEnds: return LineCount(text);
    case OperationId::PrependText:
    case OperationId::PrependLineBreak: return 1;
    default: return CountOccurrences(text, needle);
  }
}

}  // namespace

qsizetype CountChanges(const Operation& operation, const QString& text) {
  return Count<QString>(IdOf(operation), text, NeedleOf(operation));
}

qsizetype CountChangesInFile(FileSystem& files, const Operation& operation,
                             const QString& source_path) {
  const SourceText source = ReadSourceText(files, source_path);
  const QString needle = NeedleOf(operation);
  if (!source.utf16Mode && EncodesAsCleanUtf8(needle))
    return Count<QByteArray>(IdOf(operation), source.ansiBytes, EncodeAnsi(needle));
  return CountChanges(operation, source.decoded());
}

}  // namespace quillorn
