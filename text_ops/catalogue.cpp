#include "text_ops/catalogue.h"

#include "text_ops/operation_table.h"

namespace quillorn {
namespace {

std::array<CatalogueEntry, 9> BuildCatalogue() {
  std::array<CatalogueEntry, 9> entries;
  for (size_t index = 0; index < entries.size(); ++index) {
    const std::optional<OperationId> id = SelectorLayout()[index];
    if (id) {
      const OperationRow& row = RowOf(*id);
      entries[index] = {row.label, EntryKind::Operation, id, row.matchPattern};
    } else {
      entries[index] = {kSeparatorLabel, EntryKind::Separator, std::nullopt, QString()};
    }
  }
  return entries;
}

}  // namespace

const std::array<CatalogueEntry, 9>& OperationCatalogue() {
  static const std::array<CatalogueEntry, 9> entries = BuildCatalogue();
  return entries;
}

std::optional<OperationId> OperationFor(const QString& selector_text) {
  const QString lowered = selector_text.toLower();
  for (OperationId id : RecognitionOrder())
    if (lowered.contains(RowOf(id).matchPattern, Qt::CaseSensitive)) return id;
  return std::nullopt;
}

}  // namespace quillorn
