#pragma once

// The seven operations as types: each names its catalogue id and holds the
// texts its rule takes, and no others, so an operation can be neither given
// a text it does not use nor lack one it needs.

#include <QString>
#include <cstddef>
#include <type_traits>
#include <variant>

namespace quillorn {

// In the order of the Operation variant below; the table of operations
// (text_ops/operation_table.h) holds one row for each, in this order too.
enum class OperationId {
  AddToLineStarts,
  AddToLineEnds,
  InsertBeforeEach,
  InsertAfterEach,
  PrependText,
  PrependLineBreak,
  FindAndReplace,
};

namespace op {
// "Add x to beginning of each line"
struct AddToLineStarts {
  static constexpr OperationId kId = OperationId::AddToLineStarts;
  QString text;
  bool operator==(const AddToLineStarts&) const = default;
};
// "Add x to end of each line"
struct AddToLineEnds {
  static constexpr OperationId kId = OperationId::AddToLineEnds;
  QString text;
  bool operator==(const AddToLineEnds&) const = default;
};
// "Add x before every y"
struct InsertBeforeEach {
  static constexpr OperationId kId = OperationId::InsertBeforeEach;
  QString text;
  QString each;
  bool operator==(const InsertBeforeEach&) const = default;
};
// "Add x after every y"
struct InsertAfterEach {
  static constexpr OperationId kId = OperationId::InsertAfterEach;
  QString text;
  QString each;
  bool operator==(const InsertAfterEach&) const = default;
};
// "Add x to beginning of first line"
struct PrependText {
  static constexpr OperationId kId = OperationId::PrependText;
  QString text;
  bool operator==(const PrependText&) const = default;
};
// "Add enter to beginning of first line"
struct PrependLineBreak {
  static constexpr OperationId kId = OperationId::PrependLineBreak;
  bool operator==(const PrependLineBreak&) const = default;
};
// "Find and replace"
struct FindAndReplace {
  static constexpr OperationId kId = OperationId::FindAndReplace;
  QString find;
  QString replaceWith;
  bool operator==(const FindAndReplace&) const = default;
};
}  // namespace op

using Operation =
    std::variant<op::AddToLineStarts, op::AddToLineEnds, op::InsertBeforeEach, op::InsertAfterEach,
                 op::PrependText, op::PrependLineBreak, op::FindAndReplace>;

// The texts of any operation by their role: the text to add, the text looked
// for (y, or the search text) and the replacement. An operation fills only
// the roles it takes; the others stay empty.
template <class Str>
struct RoleTexts {
  Str text;
  Str find;
  Str replaceWith;
};
using OperationTexts = RoleTexts<QString>;

// Which roles an operation type takes.
template <class O>
constexpr bool kTakesText = requires(O o) {
  o.text;
};
template <class O>
constexpr bool kTakesFind = requires(O o) {
  o.each;
}
|| requires(O o) { o.find; };
template <class O>
constexpr bool kTakesReplaceWith = requires(O o) {
  o.replaceWith;
};

template <class O>
OperationTexts TextsOf(const O& o) {
  OperationTexts texts;
  if constexpr (kTakesText<O>) texts.text = o.text;
  if constexpr (requires { o.each; }) texts.find = o.each;
  if constexpr (requires { o.find; }) texts.find = o.find;
  if constexpr (kTakesReplaceWith<O>) texts.replaceWith = o.replaceWith;
  return texts;
}

inline OperationTexts TextsOf(const Operation& operation) {
  return std::visit([](const auto& o) { return TextsOf(o); }, operation);
}

template <class O>
O OperationWith(const OperationTexts& texts) {
  O o;
  if constexpr (kTakesText<O>) o.text = texts.text;
  if constexpr (requires { o.each; }) o.each = texts.find;
  if constexpr (requires { o.find; }) o.find = texts.find;
  if constexpr (kTakesReplaceWith<O>) o.replaceWith = texts.replaceWith;
  return o;
}

inline OperationId IdOf(const Operation& operation) {
  return std::visit([](const auto& o) { return std::decay_t<decltype(o)>::kId; }, operation);
}

}  // namespace quillorn
