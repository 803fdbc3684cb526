/*
 * Builds the table of operation rows once and looks rows up in it. Row turns an operation type and
 * its rule into a row of plain values and function pointers, so callers choose behaviour by id or
 * by command name without visiting the variant. BuildTable lists the rows, OperationTable keeps
 * them in a static made on first use, RowOf indexes the array by id and RowNamed searches it by
 * name.
 */
#include "text_ops/operation_table.h"

#include "text_ops/rules.h"

namespace quillorn {
namespace {

// Gives each operation type a plain function with the row's make signature, by wrapping
// OperationWith's result in the Operation variant.
template <class O>
Operation Make(const OperationTexts& texts) {
  return OperationWith<O>(texts);
}

// A row's operation type and rule, which must agree with its id.
template <class O, class Rule>
OperationRow Row(QLatin1StringView name, QLatin1StringView help, const char16_t* label,
                 const char16_t* pattern, TextPrompts prompts, OperationSteps steps,
                 ChangesCounted counted) {
  // Makes a row's id agree with its type's place in the variant, so IdOf and the table name the
  // same operation.
  static_assert(std::is_same_v<std::variant_alternative_t<size_t(O::kId), Operation>, O>,
                "the variant's order is the order of OperationId");
  // The roles come from which members the type has, only the PrependLineBreak rule looks for the
  // first break, and the rule's whole is taken once for tokens and once for bytes.
  return {O::kId,
          name,
          help,
          QString::fromUtf16(label),
          QString::fromUtf16(pattern),
          {kTakesText<O>, kTakesFind<O>, kTakesReplaceWith<O>},
          prompts,
          steps,
          counted,
          std::is_same_v<Rule, rule::PrependLineBreak>,
          &Rule::template whole<TokenText>,
          &Rule::template whole<QByteArray>,
          &Rule::inPieces,
          &Make<O>};
}

// RowOf indexes by id, so these rows must stay in OperationId order: Row's assertion checks a type
// against its place in the variant, not its row's place in this array.
std::array<OperationRow, kOperationCount> BuildTable() {
  using L = QLatin1StringView;
  return {{
      Row<op::AddToLineStarts, rule::AddToLineStarts>(
          L("line-start"), L("add X to the beginning of each line"),
          u"Add x to beginning of each line in text file(s)",
          u"add x to beginning of each line in text file(s)", TextPrompts::Text,
          {178, 180, 0, 0, 186}, ChangesCounted::PerLine),
      Row<op::AddToLineEnds, rule::AddToLineEnds>(
          L("line-end"), L("add X to the end of each line"),
          u"Add x to end of each line in text file(s)", u"add x to end of each line in",
          TextPrompts::Text, {194, 196, 0, 0, 202}, ChangesCounted::PerLine),
      Row<op::InsertBeforeEach, rule::InsertBeforeEach>(
          L("before"), L("add X before every Y"),
          u"Add x before every y character(s) in entire text file(s)", u"add x before every y",
          TextPrompts::FindThenText, {210, 212, 222, 224, 230}, ChangesCounted::PerFind),
      Row<op::InsertAfterEach, rule::InsertAfterEach>(
          L("after"), L("add X after every Y"),
          u"Add x after every y character(s) in entire text file(s)", u"add x after every y",
          TextPrompts::FindThenText, {238, 240, 250, 252, 258}, ChangesCounted::PerFind),
      Row<op::PrependText, rule::PrependText>(
          L("first-line"), L("add X to the beginning of the first line"),
          u"Add x to beginning of first line in text file(s)",
          u"add x to beginning of first line in text file(s)", TextPrompts::Text,
          {266, 268, 0, 0, 274}, ChangesCounted::Once),
      Row<op::PrependLineBreak, rule::PrependLineBreak>(
          L("first-line-break"), L("add a line break before the first line"),
          u"Add enter to beginning of first line in text file(s)",
          u"add enter to beginning of first line in text file(s)", TextPrompts::None,
          {0, 0, 0, 0, 278}, ChangesCounted::Once),
      Row<op::FindAndReplace, rule::FindAndReplace>(
          L("replace"), L("replace every Y by Z (Z may be empty)"),
          u"Find and replace x (user-specified) character(s) in text file(s)", u"find and replace",
          TextPrompts::FindThenReplacement, {158, 168, 164, 0, 170}, ChangesCounted::PerFind),
  }};
}

}  // namespace

const std::array<OperationRow, kOperationCount>& OperationTable() {
  // Built on the first call only; the language runs this initialisation once even when threads
  // call at the same time.
  static const std::array<OperationRow, kOperationCount> table = BuildTable();
  return table;
}

// No bounds check: id is taken to be one of OperationId's enumerators, each below kOperationCount.
const OperationRow& RowOf(OperationId id) { return OperationTable()[size_t(id)]; }

const OperationRow& RowOf(const Operation& operation) { return RowOf(IdOf(operation)); }

const OperationRow* RowNamed(const QString& name) {
  // Compares the whole name exactly, case included, and returns the first match, or nullptr when
  // no row matches.
  for (const OperationRow& row : OperationTable())
    if (name == row.commandName) return &row;
  return nullptr;
}

}  // namespace quillorn
