#include "text_ops/operation_table.h"

#include <gtest/gtest.h>

#include <QSet>

#include "text_ops/catalogue.h"
#include "text_ops/operations.h"

namespace quillorn {
namespace {

// One operation of each kind, with every text it takes set apart.
const Operation kEveryOperation[] = {
    op::AddToLineStarts{"a"},      op::AddToLineEnds{"b"}, op::InsertBeforeEach{"c", "d"},
    op::InsertAfterEach{"e", "f"}, op::PrependText{"g"},   op::PrependLineBreak{},
    op::FindAndReplace{"h", "i"},
};

// Everything that reads the table relies on these: a row per operation in
// the order of its id, names told apart, each operation once in the
// selector and in the recognition order.
TEST(OperationTable, HoldsEveryOperationOnceInItsOwnPlace) {
  const auto& table = OperationTable();
  QSet<QString> names;
  for (size_t index = 0; index < table.size(); ++index) {
    EXPECT_EQ(size_t(table[index].id), index);
    names.insert(QString(table[index].commandName));
  }
  EXPECT_EQ(names.size(), qsizetype(table.size()));

  QSet<int> in_selector, in_order;
  for (const auto& entry : kSelectorLayout)
    if (entry) in_selector.insert(int(*entry));
  for (OperationId id : kRecognitionOrder) in_order.insert(int(id));
  EXPECT_EQ(in_selector.size(), qsizetype(table.size()));
  EXPECT_EQ(in_order.size(), qsizetype(table.size()));
}

// A row's roles and its factory agree with the operation's type: the texts
// of an operation make the same operation again, and a role it does not
// take stays empty.
TEST(OperationTable, EveryRowMakesItsOwnOperationFromItsRoles) {
  for (const Operation& operation : kEveryOperation) {
    const OperationRow& row = RowOf(operation);
    SCOPED_TRACE(QString(row.commandName).toStdString());
    const OperationTexts texts = TextsOf(operation);
    EXPECT_EQ(row.make(texts), operation);
    EXPECT_EQ(IdOf(row.make({"x", "y", "z"})), row.id);
    EXPECT_EQ(!texts.text.isEmpty(), row.roles.text);
    EXPECT_EQ(!texts.find.isEmpty(), row.roles.find);
    EXPECT_EQ(!texts.replaceWith.isEmpty(), row.roles.replaceWith);
    EXPECT_EQ(RowNamed(QString(row.commandName)), &row);
  }
  EXPECT_EQ(RowNamed(QStringLiteral("no-such-operation")), nullptr);
}

TEST(OperationTable, OperationsDifferByTheirTextsToo) {
  EXPECT_EQ(Operation(op::FindAndReplace{"a", "b"}), Operation(op::FindAndReplace{"a", "b"}));
  EXPECT_NE(Operation(op::FindAndReplace{"a", "b"}), Operation(op::FindAndReplace{"a", "c"}));
  EXPECT_NE(Operation(op::InsertBeforeEach{"a", "b"}), Operation(op::InsertAfterEach{"a", "b"}));
}

}  // namespace
}  // namespace quillorn
