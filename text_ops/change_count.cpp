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

// Str is a source's tokens or, for a UTF-8 source, its raw bytes; the needle
// matches each as the rules match it (see transformations.h).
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
  return Count<QByteArray>(RowOf(operation).counted, EncodeLosslessUtf8(text),
                           EncodeLosslessUtf8(TextsOf(operation).find));
}

qsizetype CountChangesInFile(FileSystem& files, const Operation& operation,
                             const QString& source_path) {
  const SourceText source = ReadSourceText(files, source_path);
  const ChangesCounted counted = RowOf(operation).counted;
  const QByteArray needle = EncodeLosslessUtf8(TextsOf(operation).find);
  if (source.utf16Mode) return Count<TokenText>(counted, source.utf16Text, TokensOfBytes(needle));
  return Count<QByteArray>(counted, source.rawBytes, needle);
}

}  // namespace quillorn
