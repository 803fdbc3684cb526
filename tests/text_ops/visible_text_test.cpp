// A line as shown: in a terminal nothing of the file may act on the
// terminal and every byte must be readable back; in the window the marks
// stand apart from the text.

#include "text_ops/visible_text.h"

#include <gtest/gtest.h>

namespace quillorn {
namespace {

TEST(VisibleTextTest, TerminalTable) {
  struct Case {
    const char* name;
    QByteArray line;
    QString shown;
  };
  const Case cases[] = {
      {"plain text, its LF the terminal's own", "one two\n", "one two"},
      {"CR LF", "one\r\n", "one\\r"},
      {"a lone CR inside", "a\rb", "a\\rb"},
      {"a tab stays", "a\tb", "a\tb"},
      // An escape sequence that would recolour and retitle the terminal.
      {"escape bytes", "\x1b[31mred\x1b]0;title\x07", "\\x1b[31mred\\x1b]0;title\\x07"},
      {"NUL and DEL", QByteArray("a\0b\x7f", 4), "a\\x00b\\x7f"},
      {"bytes that are not UTF-8", "\xff\xfe ok \xc3", "\\xff\\xfe ok \\xc3"},
      {"a backslash, so escapes cannot be faked", "C:\\x41", "C:\\\\x41"},
      {"characters", "caf\xc3\xa9 \xe2\x82\xac", QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac")},
      // C1 controls (one is CSI on some terminals) and characters that hide
      // or reorder text.
      {"C1 control",
       "a\xc2\x9b"
       "b",
       "a\\u009bb"},
      {"right-to-left override",
       "a\xe2\x80\xae"
       "b",
       "a\\u202eb"},
      {"byte-order mark", "\xef\xbb\xbftext", "\\ufefftext"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VisibleText(c.line, MarkStyle::Terminal), c.shown);
    for (const TextPiece& piece : VisibleLine(c.line, MarkStyle::Terminal))
      EXPECT_FALSE(piece.mark);
  }
}

TEST(VisibleTextTest, WindowShowsLineBreaksAndControlsAsMarks) {
  using P = std::vector<TextPiece>;
  EXPECT_EQ(VisibleLine("one\r\n", MarkStyle::Window),
            (P{{"one", false}, {"\\r", true}, {QStringLiteral(u"\u21B5"), true}}));
  EXPECT_EQ(VisibleLine("a\x1b[1m\\b", MarkStyle::Window),
            (P{{"a", false}, {"\\x1b", true}, {"[1m\\b", false}}));
  EXPECT_EQ(VisibleLine("\xff"
                        "a\x7f\xe2\x80\xae",
                        MarkStyle::Window),
            (P{{"\\xff", true}, {"a", false}, {"\\x7f", true}, {"\\u202e", true}}));
  EXPECT_EQ(VisibleLine("last", MarkStyle::Window), (P{{"last", false}}));
  EXPECT_TRUE(VisibleLine("", MarkStyle::Window).empty());
}

}  // namespace
}  // namespace quillorn
