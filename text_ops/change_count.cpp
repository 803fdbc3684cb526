#include "text_ops/change_count.h"

#include "platform/code_page.h"
#include "text_ops/operation_table.h"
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

// Str is the decoded text or, for a UTF-8 source, its raw bytes; both give
// the same counts (see transformations.h), the bytes without decoding.
template <class Str>
qsizetype Count(ChangesCounted counted, const Str& text, const Str& needle) {
  switch (counted) {
    case ChangesCounted::PerLine: return LineCount(text);
    case ChangesCounted::Once: return 1;
    case ChangesCounted::PerFind: return CountOccurrences(text, needle);
  }
  return 0;
}

}  // namespace

qsizetype CountChanges(const Operation& operation, const QString& text) {
  return Count<QString>(RowOf(operation).counted, text, TextsOf(operation).find);
}

qsizetype CountChangesInFile(FileSystem& files, const Operation& operation,
                             const QString& source_path) {
  const SourceText source = ReadSourceText(files, source_path);
  const QString needle = TextsOf(operation).find;
  if (!source.utf16Mode && EncodesAsCleanUtf8(needle))
    return Count<QByteArray>(RowOf(operation).counted, source.rawBytes, EncodeLosslessUtf8(needle));
  return CountChanges(operation, source.decoded());
}

}  // namespace quillorn
