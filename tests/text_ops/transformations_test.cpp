#include <gtest/gtest.h>

#include "text_ops/operations.h"
#include "text_ops/transformations.h"

namespace quillorn {
namespace {

struct RuleCase {
  const char* name;
  OperationId id;
  QString text;
  OperationParameters parameters;
  QString expected;
};

OperationParameters X(const QString& x) { return {x, {}, {}, {}}; }
OperationParameters XY(const QString& x, const QString& y) { return {x, y, {}, {}}; }
OperationParameters Replace(const QString& s, const QString& r) { return {{}, {}, s, r}; }

const QString kCrLf = QStringLiteral("\r\n");

class RuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleTest, GivesTheExpectedText) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(TransformText(c.id, c.text, c.parameters), c.expected);
}

// Each case is checked on decoded text here; the file tests check that the
// byte path gives the same results.
const RuleCase kRuleCases[] = {
    {"starts_crlf", OperationId::AddToLineStarts, "a\r\nb", X("#"), "#a\r\n#b"},
    {"starts_crlf_trailing_break", OperationId::AddToLineStarts, "a\r\nb\r\n", X("#"),
     "#a\r\n#b\r\n#"},
    {"starts_lf", OperationId::AddToLineStarts, "a\nb\n", X("#"), "#a\n#b\n#"},
    {"starts_lone_cr_is_no_break", OperationId::AddToLineStarts, "a\rb", X("#"), "#a\rb"},
    {"starts_mixed", OperationId::AddToLineStarts, "a\r\nb\nc", X("> "), "> a\r\n> b\n> c"},
    {"starts_empty_x", OperationId::AddToLineStarts, "a\nb", X(""), "a\nb"},
    {"ends_crlf_trailing_break", OperationId::AddToLineEnds, "a\r\nb\r\n", X(";"),
     "a;\r\nb;\r\n;"},
    {"ends_no_break", OperationId::AddToLineEnds, "abc", X(";"), "abc;"},
    {"ends_lf", OperationId::AddToLineEnds, "a\nb", X(";"), "a;\nb;"},
    {"ends_mixed_keeps_each_break", OperationId::AddToLineEnds, "a\r\nb\nc\rd", X(";"),
     "a;\r\nb;\nc\rd;"},
    {"ends_cr_before_crlf", OperationId::AddToLineEnds, "a\r\r\n", X(";"), "a\r;\r\n;"},
    {"ends_empty_text", OperationId::AddToLineEnds, "", X(";"), ";"},
    {"before_no_overlap", OperationId::InsertBeforeEach, "aaa", XY("-", "aa"), "-aaa"},
    {"after_no_overlap", OperationId::InsertAfterEach, "aaa", XY("-", "aa"), "aa-a"},
    {"before_case_sensitive", OperationId::InsertBeforeEach, "aAa", XY("-", "A"), "a-Aa"},
    {"before_across_breaks", OperationId::InsertBeforeEach, "x\r\ny", XY("|", "\r\n"),
     "x|\r\ny"},
    {"before_empty_y", OperationId::InsertBeforeEach, "abc", XY("-", ""), "abc"},
    {"prepend_text_once", OperationId::PrependText, "a\nb", X("*"), "*a\nb"},
    {"prepend_text_empty_file", OperationId::PrependText, "empty file", X("*"), "*empty file"},
    {"prepend_break_crlf_text", OperationId::PrependLineBreak, "a\r\nb\nc", {}, "\r\na\r\nb\nc"},
    {"prepend_break_lf_text", OperationId::PrependLineBreak, "a\nb\r\nc", {}, "\na\nb\r\nc"},
    {"prepend_break_no_break", OperationId::PrependLineBreak, "abc", {}, "\nabc"},
    {"prepend_break_empty", OperationId::PrependLineBreak, "", {}, "\n"},
    {"replace_all", OperationId::FindAndReplace, "a-b-c", Replace("-", "+="), "a+=b+=c"},
    {"replace_removes", OperationId::FindAndReplace, "a-b-c", Replace("-", ""), "abc"},
    {"replace_empty_search", OperationId::FindAndReplace, "a-b", Replace("", "x"), "a-b"},
    {"replace_not_rescanned", OperationId::FindAndReplace, "ab", Replace("a", "aa"), "aab"},
};

INSTANTIATE_TEST_SUITE_P(Rules, RuleTest, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillorn

namespace quillorn {
namespace {

// Short and long needles take different search paths over raw bytes.
TEST(ReplaceAllOnBytes, AgreesWithTheTextRuleForShortAndLongNeedles) {
  const QString text = QStringLiteral("aaaaaaaaaaaaab abababab ünïcödé aaaaaaaaaaaaab");
  for (const QString find : {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("ünï"),
                             QStringLiteral("aaaaaaaaaaaab"), QStringLiteral("missing needle!")}) {
    const QByteArray bytes = ReplaceAll(text.toUtf8(), find.toUtf8(), QByteArray("<>"));
    EXPECT_EQ(QString::fromUtf8(bytes), ReplaceAll(text, find, QStringLiteral("<>")))
        << find.toStdString();
  }
}

}  // namespace
}  // namespace quillorn
