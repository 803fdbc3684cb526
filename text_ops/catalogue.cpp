/*
 * Builds a fixed table of the operation selector's entries from kSelectorLayout, once, on first
 * use. Each slot takes either an operation row's label and pattern or becomes a separator.
 * Separately, the code maps a selector's text to the first operation whose pattern occurs in it.
 */
#include "text_ops/catalogue.h"

namespace quillorn {
namespace {

using Catalogue = std::array<CatalogueEntry, kSelectorLayout.size()>;

Catalogue BuildCatalogue() {
  Catalogue entries;
  for (size_t index = 0; index < entries.size(); ++index) {
    const std::optional<OperationId> id = kSelectorLayout[index];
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

const Catalogue& OperationCatalogue() {
  // The static local is built only on the first call and shared by every later call.
  static const Catalogue entries = BuildCatalogue();
  return entries;
}

std::optional<OperationId> OperationFor(const QString& selector_text) {
  // The text is lower-cased once; the patterns are already lower case, so the match below can be
  // case-sensitive.
  const QString lowered = selector_text.toLower();
  for (OperationId id : kRecognitionOrder)
    if (lowered.contains(RowOf(id).matchPattern, Qt::CaseSensitive)) return id;
  return std::nullopt;
}

}  // namespace quillorn
