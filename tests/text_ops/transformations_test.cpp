/*
 * Checks the text rules one case at a time, then compares ReplaceAll on raw bytes with ReplaceAll
 * on tokens. Each RuleCase runs TransformText on decoded text as its own parameterized test, named
 * by its name field. Only CR LF and LF break lines; a lone CR does not. A trailing break starts an
 * empty last line, a leading U+FEFF stays first, and units U+DC80..U+DCFF stand for raw bytes that
 * match only raw bytes. The byte tests draw random mixes of characters and broken sequences, so
 * both search paths must agree on every input.
 */
#include <gtest/gtest.h>

#include <random>

#include "text_ops/operations.h"
#include "text_ops/token_text.h"
#include "text_ops/transformations.h"

namespace quillorn {
namespace {

// A named operation with its input and expected output. The name becomes the test's name, so it
// must be unique and use only letters, digits and underscores.
struct RuleCase {
  const char* name;
  Operation operation;
  QString text;
  QString expected;
};

const QString kCrLf = QStringLiteral("\r\n");

// A text with units that stand for raw bytes (U+DC80..U+DCFF).
QString U(const char16_t* text) { return QString::fromUtf16(text); }

// Parameterized over kRuleCases, one test per case.
class RuleTest : public ::testing::TestWithParam<RuleCase> {};

// For example, ends_cr_before_crlf gives "a\r\r\n" with ";" as "a\r;\r\n;". The lone CR stays
// inside the line, ";" goes before the CR LF, and the empty last line gets ";" too.
TEST_P(RuleTest, GivesTheExpectedText) {
  const RuleCase& c = GetParam();
  // before_no_overlap finds "aa" at 0 in "aaa". The search resumes at 2, where only "a" remains,
  // so the result is "-aaa", not "-a-aa".
  EXPECT_EQ(TransformText(c.operation, c.text), c.expected);
}

// Each case is checked on decoded text here; the file tests check that the
// byte path gives the same results.
const RuleCase kRuleCases[] = {
    {"starts_crlf", op::AddToLineStarts{"#"}, "a\r\nb", "#a\r\n#b"},
    {"starts_crlf_trailing_break", op::AddToLineStarts{"#"}, "a\r\nb\r\n",
     "#a\r\n#b\r\n#"},
    {"starts_lf", op::AddToLineStarts{"#"}, "a\nb\n", "#a\n#b\n#"},
    {"starts_lone_cr_is_no_break", op::AddToLineStarts{"#"}, "a\rb", "#a\rb"},
    {"starts_mixed", op::AddToLineStarts{"> "}, "a\r\nb\nc", "> a\r\n> b\n> c"},
    {"starts_empty_x", op::AddToLineStarts{""}, "a\nb", "a\nb"},
    {"ends_crlf_trailing_break", op::AddToLineEnds{";"}, "a\r\nb\r\n",
     "a;\r\nb;\r\n;"},
    {"ends_no_break", op::AddToLineEnds{";"}, "abc", "abc;"},
    {"ends_lf", op::AddToLineEnds{";"}, "a\nb", "a;\nb;"},
    {"ends_mixed_keeps_each_break", op::AddToLineEnds{";"}, "a\r\nb\nc\rd",
     "a;\r\nb;\nc\rd;"},
    {"ends_cr_before_crlf", op::AddToLineEnds{";"}, "a\r\r\n", "a\r;\r\n;"},
    {"ends_empty_text", op::AddToLineEnds{";"}, "", ";"},
    {"before_no_overlap", op::InsertBeforeEach{"-", "aa"}, "aaa", "-aaa"},
    {"after_no_overlap", op::InsertAfterEach{"-", "aa"}, "aaa", "aa-a"},
    {"before_case_sensitive", op::InsertBeforeEach{"-", "A"}, "aAa", "a-Aa"},
    {"before_across_breaks", op::InsertBeforeEach{"|", "\r\n"}, "x\r\ny",
     "x|\r\ny"},
    {"before_empty_y", op::InsertBeforeEach{"-", ""}, "abc", "abc"},
    {"prepend_text_once", op::PrependText{"*"}, "a\nb", "*a\nb"},
    {"prepend_text_empty_file", op::PrependText{"*"}, "empty file", "*empty file"},
    {"prepend_break_crlf_text", op::PrependLineBreak{}, "a\r\nb\nc", "\r\na\r\nb\nc"},
    {"prepend_break_lf_text", op::PrependLineBreak{}, "a\nb\r\nc", "\na\nb\r\nc"},
    {"prepend_break_no_break", op::PrependLineBreak{}, "abc", "\nabc"},
    {"prepend_break_empty", op::PrependLineBreak{}, "", "\n"},
    {"replace_all", op::FindAndReplace{"-", "+="}, "a-b-c", "a+=b+=c"},
    {"replace_removes", op::FindAndReplace{"-", ""}, "a-b-c", "abc"},
    {"replace_empty_search", op::FindAndReplace{"", "x"}, "a-b", "a-b"},
    {"replace_not_rescanned", op::FindAndReplace{"a", "aa"}, "ab", "aab"},
    // A byte-order mark stays first: the first line begins after it.
    {"starts_after_mark", op::AddToLineStarts{"#"}, "\uFEFFa\nb", "\uFEFF#a\n#b"},
    {"prepend_text_after_mark", op::PrependText{"*"}, "\uFEFFa", "\uFEFF*a"},
    {"prepend_break_after_mark", op::PrependLineBreak{}, "\uFEFFa\r\nb", "\uFEFF\r\na\r\nb"},
    {"prepend_text_mark_alone", op::PrependText{"*"}, "\uFEFF", "\uFEFF*"},
    {"prepend_text_mark_not_first", op::PrependText{"*"}, "a\uFEFF", "*a\uFEFF"},
    {"ends_after_mark_unchanged", op::AddToLineEnds{";"}, "\uFEFFa", "\uFEFFa;"},
    {"replace_mark", op::FindAndReplace{"\uFEFF", ""}, "\uFEFFa", "a"},
    // A typed byte that is not valid UTF-8 matches that byte, never part of
    // a character.
    {"replace_raw_byte", op::FindAndReplace{U(u"\xDC80"), "X"}, U(u"a\xDC80" "b"), "aXb"},
    {"replace_raw_byte_not_in_character", op::FindAndReplace{U(u"\xDC80"), "X"}, "\U0001F480",
     "\U0001F480"},
    {"replace_raw_lead_not_in_character", op::FindAndReplace{U(u"\xDCC3"), "X"}, U(u"\u00e9\xDCC3("),
     "\u00e9X("},
    {"replace_raw_pair_not_a_character", op::FindAndReplace{U(u"\xDCE2\xDC82"), "X"},
     U(u"\u20ac\xDCE2\xDC82" "x"), "\u20acXx"},
};

// The name generator turns each case's name into the test name shown in gtest output.
INSTANTIATE_TEST_SUITE_P(Rules, RuleTest, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillorn

namespace quillorn {
namespace {

// Short and long needles take different search paths over raw bytes.
TEST(ReplaceAllOnBytes, AgreesWithTheTokenRuleForShortAndLongNeedles) {
  // Long runs of 'a' and multi-byte characters give needles many partial matches.
  const QByteArray text = QStringLiteral("aaaaaaaaaaaaab abababab ünïcödé aaaaaaaaaaaaab").toUtf8();
  // The needles cover one byte, two bytes, a multi-byte start, a thirteen-byte run and one that
  // never occurs.
  for (const QString& find : {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("ünï"),
                             QStringLiteral("aaaaaaaaaaaab"), QStringLiteral("missing needle!")}) {
    const QByteArray bytes = ReplaceAll(text, find.toUtf8(), QByteArray("<>"));
    // The token rule runs on the same text, needle and replacement, then is written back to bytes
    // for the comparison.
    const TokenText tokens =
        ReplaceAll(TokensOfBytes(text), TokensOfBytes(find.toUtf8()), TokensOfBytes("<>"));
    EXPECT_EQ(bytes, BytesOfTokens(tokens)) << find.toStdString();
  }
}

// On bytes a needle matches only at a character's edges, so the rule on
// bytes finds exactly what the rule on tokens finds, whatever either holds:
// characters, truncated and overlong sequences, encoded surrogates.
TEST(ReplaceAllOnBytes, MatchesExactlyWhereTheTokenRuleMatches) {
  // The pieces are whole characters, lone lead and continuation bytes, truncated sequences, an
  // encoded surrogate, an overlong form and LF. When joined, some pieces fuse: "\xc3" then "\xa9"
  // makes é, where a byte match must no longer hit either half alone.
  const QByteArray pieces[] = {"a", "\xc3\xa9", "\xc3", "\xa9", "\xe2\x82\xac", "\xe2\x82",
                               "\xf0\x9f\x92\x80", "\x80", "\xed\xa0\x80", "\xc0\xaf", "\n"};
  std::mt19937 random(11);
  // draw joins 0 to most-1 random pieces, so find may be empty and by is empty or a single piece.
  auto draw = [&](int most) {
    QByteArray bytes;
    for (int n = int(random() % most); n > 0; --n) bytes += pieces[random() % std::size(pieces)];
    return bytes;
  };
  for (int round = 0; round < 3000; ++round) {
    const QByteArray text = draw(12);
    const QByteArray find = draw(3);
    const QByteArray by = draw(2);
    const TokenText tokens = ReplaceAll(TokensOfBytes(text), TokensOfBytes(find), TokensOfBytes(by));
    // The byte rule must give exactly the tokens' result written back. The text and needle are
    // printed in hex on failure.
    ASSERT_EQ(ReplaceAll(text, find, by), BytesOfTokens(tokens))
        << text.toHex().toStdString() << " / " << find.toHex().toStdString();
  }
}

}  // namespace
}  // namespace quillorn
