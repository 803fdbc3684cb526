#pragma once

// The operation selector's entries and how its text names an operation.

#include <QString>
#include <array>
#include <optional>

#include "text_ops/operation_table.h"
#include "text_ops/operation_types.h"

namespace quillorn {

enum class EntryKind { Operation, Separator };

// One entry of the operation selector.
struct CatalogueEntry {
  QString label;
  EntryKind kind;
  std::optional<OperationId> operation;
  QString matchPattern;  // lower case; empty for separators
};

// The selector's entries in their order: the seven operations and two
// separators.
const std::array<CatalogueEntry, kSelectorLayout.size()>& OperationCatalogue();

// The separator entry's text.
inline const QString kSeparatorLabel = QStringLiteral("-");

// The operation a selector text names: the first pattern, in a fixed order,
// that occurs in the lower-cased text; nothing when none does.
std::optional<OperationId> OperationFor(const QString& selector_text);

// Prompt texts of the operations' parameters.
namespace prompt {
inline const QString kSearchText = QStringLiteral(
    "Please enter characters you would like to replace (replace with will be shown next): ");
inline const QString kReplacementText =
    QStringLiteral("Please enter characters you would like to replace with: ");
inline const QString kFindAndReplaceTitle = QStringLiteral("Find and Replace x");
inline const QString kTextToAdd = QStringLiteral("Enter text to add: ");
inline const QString kY = QStringLiteral("Enter y: ");
inline const QString kX = QStringLiteral("Enter x: ");
}  // namespace prompt

}  // namespace quillorn
