#include "text_ops/catalogue.h"

namespace quillorn {

const std::array<CatalogueEntry, 9>& OperationCatalogue() {
  static const std::array<CatalogueEntry, 9> entries{{
      {QStringLiteral("Add x to beginning of each line in text file(s)"), EntryKind::Operation,
       OperationId::AddToLineStarts, QStringLiteral("add x to beginning of each line in text file(s)")},
      {QStringLiteral("Add x to end of each line in text file(s)"), EntryKind::Operation,
       OperationId::AddToLineEnds, QStringLiteral("add x to end of each line in")},
      {QStringLiteral("Add x before every y character(s) in entire text file(s)"),
       EntryKind::Operation, OperationId::InsertBeforeEach, QStringLiteral("add x before every y")},
      {QStringLiteral("Add x after every y character(s) in entire text file(s)"),
       EntryKind::Operation, OperationId::InsertAfterEach, QStringLiteral("add x after every y")},
      {kSeparatorLabel, EntryKind::Separator, std::nullopt, QString()},
      {QStringLiteral("Add x to beginning of first line in text file(s)"), EntryKind::Operation,
       OperationId::PrependText, QStringLiteral("add x to beginning of first line in text file(s)")},
      {QStringLiteral("Add enter to beginning of first line in text file(s)"), EntryKind::Operation,
       OperationId::PrependLineBreak,
       QStringLiteral("add enter to beginning of first line in text file(s)")},
      {kSeparatorLabel, EntryKind::Separator, std::nullopt, QString()},
      {QStringLiteral("Find and replace x (user-specified) character(s) in text file(s)"),
       EntryKind::Operation, OperationId::FindAndReplace, QStringLiteral("find and replace")},
  }};
  return entries;
}

std::optional<OperationId> OperationFor(const QString& selector_text) {
  // The order in which patterns are tried; it only matters for a text that
  // holds more than one of them.
  static constexpr OperationId kTestOrder[] = {
      OperationId::FindAndReplace, OperationId::AddToLineStarts, OperationId::AddToLineEnds,
      OperationId::InsertBeforeEach, OperationId::InsertAfterEach, OperationId::PrependText,
      OperationId::PrependLineBreak,
  };
  const QString lowered = selector_text.toLower();
  for (OperationId id : kTestOrder) {
    for (const CatalogueEntry& entry : OperationCatalogue()) {
      if (entry.operation == id && lowered.contains(entry.matchPattern, Qt::CaseSensitive))
        return id;
    }
  }
  return std::nullopt;
}

}  // namespace quillorn
