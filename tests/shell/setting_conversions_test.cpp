/*
 * Table tests for ToWholeNumber and ToTruthValue. Each row names either the value expected or the
 * FailureKind that must be thrown. OutcomeOf folds both into one variant, so a single EXPECT_EQ
 * covers both outcomes.
 */
#include "shell/setting_conversions.h"

#include <gtest/gtest.h>

#include <variant>

#include "platform/failure.h"

namespace quillorn {
namespace {

// What a conversion gives: a value or the kind of its failure.
template <class Value>
using Outcome = std::variant<Value, FailureKind>;

// The text is decoded from UTF-8 before conversion. Only Failure is caught and becomes its kind;
// any other exception escapes and fails the test.
template <class Value, class Convert>
Outcome<Value> OutcomeOf(Convert convert, const char* text) {
  try {
    return convert(QString::fromUtf8(text));
  } catch (const Failure& failure) {
    return failure.kind();
  }
}

struct WholeNumberCase {
  const char* text;
  Outcome<int> expected;
};

class ToWholeNumberTest : public ::testing::TestWithParam<WholeNumberCase> {};

TEST_P(ToWholeNumberTest, GivesTheNumberOrTheFailure) {
  // The streamed text names which row failed.
  EXPECT_EQ(OutcomeOf<int>(ToWholeNumber, GetParam().text), GetParam().expected)
      << "text: \"" << GetParam().text << "\"";
}

// The range check follows rounding: "32767.5" rounds to 32768 and overflows, while "-32768.5"
// rounds to the even -32768 and fits. Twenty nines overflow and are not a type mismatch, and
// leading zeros of any length are accepted.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToWholeNumberTest,
    ::testing::Values(
        WholeNumberCase{"12", 12}, WholeNumberCase{"-1", -1}, WholeNumberCase{"+5", 5},
        WholeNumberCase{" 7 ", 7}, WholeNumberCase{"\t8\t", 8}, WholeNumberCase{"007", 7},
        // Halves go to the even neighbour; anything past a half goes up.
        WholeNumberCase{"2.5", 2}, WholeNumberCase{"3.5", 4}, WholeNumberCase{"-2.5", -2},
        WholeNumberCase{"-3.5", -4}, WholeNumberCase{"2.50001", 3}, WholeNumberCase{"2.4999", 2},
        WholeNumberCase{".5", 0}, WholeNumberCase{"1.", 1}, WholeNumberCase{"-0", 0},
        // The ends of the 16-bit range.
        WholeNumberCase{"32767", 32767}, WholeNumberCase{"-32768", -32768},
        WholeNumberCase{"-32768.5", -32768}, WholeNumberCase{"32767.5", FailureKind::Overflow},
        WholeNumberCase{"32768", FailureKind::Overflow}, WholeNumberCase{"40000", FailureKind::Overflow},
        WholeNumberCase{"-32769", FailureKind::Overflow},
        WholeNumberCase{"000000000000000000012", 12},
        WholeNumberCase{"99999999999999999999", FailureKind::Overflow},
        // Not a plain decimal number.
        WholeNumberCase{"abc", FailureKind::TypeMismatch}, WholeNumberCase{"", FailureKind::TypeMismatch},
        WholeNumberCase{"  ", FailureKind::TypeMismatch}, WholeNumberCase{"1e2", FailureKind::TypeMismatch},
        WholeNumberCase{"1,000", FailureKind::TypeMismatch}, WholeNumberCase{"- 5", FailureKind::TypeMismatch},
        WholeNumberCase{"5-", FailureKind::TypeMismatch}, WholeNumberCase{".", FailureKind::TypeMismatch},
        WholeNumberCase{"0x10", FailureKind::TypeMismatch}, WholeNumberCase{"True", FailureKind::TypeMismatch},
        WholeNumberCase{"\u0663", FailureKind::TypeMismatch}));  // an Arabic-Indic three

struct TruthCase {
  const char* text;
  Outcome<bool> expected;
};

class ToTruthValueTest : public ::testing::TestWithParam<TruthCase> {};

// As with whole numbers, the row's text is printed when it fails.
TEST_P(ToTruthValueTest, GivesTheTruthValueOrTheFailure) {
  EXPECT_EQ(OutcomeOf<bool>(ToTruthValue, GetParam().text), GetParam().expected)
      << "text: \"" << GetParam().text << "\"";
}

// The words are matched in any letter case after trimming. A number counts as false only when it
// equals zero, so "0.4" is true (no rounding), and large values never overflow.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToTruthValueTest,
    ::testing::Values(
        TruthCase{"True", true}, TruthCase{"False", false}, TruthCase{"true", true},
        TruthCase{"FALSE", false}, TruthCase{"tRuE", true}, TruthCase{" False ", false},
        // Numbers: zero is false, everything else true, whatever its size.
        TruthCase{"0", false}, TruthCase{"-0", false}, TruthCase{"0.0", false}, TruthCase{"1", true},
        TruthCase{"-1", true}, TruthCase{"2.5", true}, TruthCase{"0.4", true},
        TruthCase{"99999999999", true},
        // Anything else.
        TruthCase{"yes", FailureKind::TypeMismatch}, TruthCase{"", FailureKind::TypeMismatch},
        TruthCase{"Tru", FailureKind::TypeMismatch}, TruthCase{"True1", FailureKind::TypeMismatch},
        TruthCase{"1e2", FailureKind::TypeMismatch}));

}  // namespace
}  // namespace quillorn
