#include <gtest/gtest.h>

#include "text_ops/operations.h"
#include "text_ops/transformations.h"

namespace quillorn {
namespace {

struct RuleCase {
  const char* name;
  Operation operation;
  QString text;
  QString expected;
};

const QString kCrLf = QStringLiteral("\r\n");

class RuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleTest, GivesTheExpectedText) {
  const RuleCase& c = GetParam();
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
  for (const QString& find : {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("ünï"),
                             QStringLiteral("aaaaaaaaaaaab"), QStringLiteral("missing needle!")}) {
    const QByteArray bytes = ReplaceAll(text.toUtf8(), find.toUtf8(), QByteArray("<>"));
    EXPECT_EQ(QString::fromUtf8(bytes), ReplaceAll(text, find, QStringLiteral("<>")))
        << find.toStdString();
  }
}

}  // namespace
}  // namespace quillorn
