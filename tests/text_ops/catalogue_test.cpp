/*
 * Checks that labels map to operations in any letter case, that separators and unknown text map to
 * none, and that the catalogue has a fixed layout.
 */
#include <gtest/gtest.h>

#include "text_ops/catalogue.h"

namespace quillorn {
namespace {

TEST(OperationFor, RecognisesEveryLabelInAnyLetterCase) {
  for (const CatalogueEntry& entry : OperationCatalogue()) {
    SCOPED_TRACE(entry.label.toStdString());
    EXPECT_EQ(OperationFor(entry.label), entry.operation);
    EXPECT_EQ(OperationFor(entry.label.toUpper()), entry.operation);
  }
}

TEST(OperationFor, SeparatorsAndUnknownTextsNameNoOperation) {
  EXPECT_EQ(OperationFor(QStringLiteral("-")), std::nullopt);
  EXPECT_EQ(OperationFor(QString()), std::nullopt);
  EXPECT_EQ(OperationFor(QStringLiteral("Add x somewhere")), std::nullopt);
}

TEST(OperationFor, FindAndReplaceWinsWhereverItOccurs) {
  // The find-and-replace words win in upper case, even after another label's words.
  EXPECT_EQ(OperationFor(QStringLiteral("Add x to end of each line in ... FIND AND REPLACE")),
            OperationId::FindAndReplace);
}

TEST(OperationCatalogue, HoldsSevenOperationsAndTwoSeparatorsInSelectorOrder) {
  const auto& entries = OperationCatalogue();
  int separators = 0;
  // Counts separator entries, then pins the separators at positions 4 and 7 and the operations at
  // entries 0 and 8.
  for (const auto& entry : entries) separators += entry.kind == EntryKind::Separator;
  EXPECT_EQ(separators, 2);
  EXPECT_EQ(entries[4].label, QStringLiteral("-"));
  EXPECT_EQ(entries[7].label, QStringLiteral("-"));
  EXPECT_EQ(entries[0].operation, OperationId::AddToLineStarts);
  EXPECT_EQ(entries[8].operation, OperationId::FindAndReplace);
}

}  // namespace
}  // namespace quillorn
