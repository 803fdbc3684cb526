#pragma once

// One row per operation: everything the program knows of an operation apart
// from its type (text_ops/operation_types.h) and its rule (text_ops/rules.h).
// Whatever differs between operations is read from here, so a new operation
// is a new type, a new rule and a new row.

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <variant>

#include "text_ops/operation_types.h"
#include "text_ops/token_text.h"

namespace quillorn {

class PiecewiseRule;

// How the window asks for an operation's texts, each in the input box.
enum class TextPrompts {
  None,                 // nothing to ask
  Text,                 // "Enter text to add: "; a blank answer skips the file
  FindThenText,         // "Enter y: ", then "Enter x: "; a blank answer skips the file
  FindThenReplacement,  // the search text, then its replacement; both may be empty
};

// The step numbers of an operation's branch of the batch run, as its failure
// reports show them. A branch with one text uses only the first pair; the
// find-and-replace branch keeps both answers in one step (keepFirst).
struct OperationSteps {
  int askFirst = 0;
  int keepFirst = 0;
  int askSecond = 0;
  int keepSecond = 0;
  int apply = 0;
};

// What a dry run counts as one change.
enum class ChangesCounted {
  PerLine,  // every line, an empty last line too
  Once,     // the start of the text
  PerFind,  // every occurrence of the text looked for, never overlapping
};

// Which roles an operation's texts fill.
struct RolesTaken {
  bool text = false;
  bool find = false;
  bool replaceWith = false;
};

struct OperationRow {
  OperationId id;
  QLatin1StringView commandName;  // --operation NAME
  QLatin1StringView commandHelp;  // what --help says it does
  QString label;                  // the selector's entry
  QString matchPattern;           // lower case; recognises the selector's text
  RolesTaken roles;
  TextPrompts prompts;
  OperationSteps steps;
  ChangesCounted counted;
  // The rule in pieces needs the source's first line break before it starts.
  bool looksForFirstBreak;
  TokenText (*wholeTokens)(const TokenText& text, const RoleTexts<TokenText>& texts);
  QByteArray (*wholeBytes)(const QByteArray& text, const RoleTexts<QByteArray>& texts);
  std::unique_ptr<PiecewiseRule> (*inPieces)(const RoleTexts<QByteArray>& texts,
                                             const QByteArray& first_break);
  Operation (*make)(const OperationTexts& texts);
};

// As many as the Operation variant has alternatives.
inline constexpr size_t kOperationCount = std::variant_size_v<Operation>;

// The rows in the order of OperationId.
const std::array<OperationRow, kOperationCount>& OperationTable();
const OperationRow& RowOf(OperationId id);
const OperationRow& RowOf(const Operation& operation);

// The operation whose command-line name is name.
const OperationRow* RowNamed(const QString& name);

// The selector's entries in their order: an operation, or a separator
// (nothing). Its index is what the settings store keeps.
inline constexpr auto kSelectorLayout = std::to_array<std::optional<OperationId>>({
    OperationId::AddToLineStarts,
    OperationId::AddToLineEnds,
    OperationId::InsertBeforeEach,
    OperationId::InsertAfterEach,
    std::nullopt,
    OperationId::PrependText,
    OperationId::PrependLineBreak,
    std::nullopt,
    OperationId::FindAndReplace,
});

// The order in which the selector's text is tested against the patterns;
// it matters only for a text that holds more than one of them.
inline constexpr std::array<OperationId, kOperationCount> kRecognitionOrder{
    OperationId::FindAndReplace,   OperationId::AddToLineStarts, OperationId::AddToLineEnds,
    OperationId::InsertBeforeEach, OperationId::InsertAfterEach, OperationId::PrependText,
    OperationId::PrependLineBreak,
};

}  // namespace quillorn
