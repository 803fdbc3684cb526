// The unified diff the dry run prints: diff -u's layout, line breaks and
// bytes made visible, and colour only where asked for.

#include "cli/unified_diff.h"

#include <gtest/gtest.h>

namespace quillorn {
namespace {

TEST(UnifiedDiffTest, Table) {
  struct Case {
    const char* name;
    QByteArray before, after;
    QString diff;  // after the two header lines
  };
  const Case cases[] = {
      {"nothing changes", "a\n", "a\n", ""},
      {"CR LF lines keep their CR in view", "one\r\ntwo\r\n", "> one\r\n> two\r\n",
       "@@ -1,2 +1,2 @@\n-one\\r\n-two\\r\n+> one\\r\n+> two\\r\n"},
      // The line with no break has the marker after it, also as context.
      {"no newline at end of file", "a\nb", "a;\nb;",
       "@@ -1,2 +1,2 @@\n-a\n-b\n\\ No newline at end of file\n+a;\n+b;\n"
       "\\ No newline at end of file\n"},
      {"only the added last line lacks its break", "a\n", "a\n;",
       "@@ -1 +1,2 @@\n a\n+;\n\\ No newline at end of file\n"},
      {"from nothing", "", "x", "@@ -0,0 +1 @@\n+x\n\\ No newline at end of file\n"},
      // Lossless bytes: shown as escapes, never raw.
      {"bytes that are not UTF-8", "\xff\xfe\n", "\xff\xfe!\n",
       "@@ -1 +1 @@\n-\\xff\\xfe\n+\\xff\\xfe!\n"},
      // A file's escape sequence must not reach the terminal.
      {"escape bytes", "\x1b]0;owned\x07\n", "\x1b]0;owned\x07;\n",
       "@@ -1 +1 @@\n-\\x1b]0;owned\\x07\n+\\x1b]0;owned\\x07;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString diff = UnifiedDiff("/in/s.log", "/out/s.txt", c.before, c.after, false);
    if (c.diff.isEmpty()) {
      EXPECT_EQ(diff, QString());
      continue;
    }
    EXPECT_EQ(diff, "--- /in/s.log\n+++ /out/s.txt\n" + c.diff);
    EXPECT_FALSE(diff.contains(QChar(0x1b)));
  }
}

TEST(UnifiedDiffTest, ContextOfThreeLinesAroundAChange) {
  const QString diff =
      UnifiedDiff("s", "o", "1\n2\n3\n4\n5\n6\n7\n8\n9\n", "1\n2\n3\n4\nfive\n6\n7\n8\n9\n", false);
  EXPECT_EQ(diff, "--- s\n+++ o\n@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n");
}

TEST(UnifiedDiffTest, ColourMarksHeadersHunksAndLinesAndPathsAreEscaped) {
  const QString diff =
      UnifiedDiff(QStringLiteral("/in/\x1b[2Jx"), "/out/x.txt", "a\nb\n", "a\nB\n", true);
  EXPECT_EQ(diff,
            "\x1b[1m--- /in/\\x1b[2Jx\x1b[0m\n"
            "\x1b[1m+++ /out/x.txt\x1b[0m\n"
            "\x1b[36m@@ -1,2 +1,2 @@\x1b[0m\n"
            " a\n"
            "\x1b[31m-b\x1b[0m\n"
            "\x1b[32m+B\x1b[0m\n");
}

}  // namespace
}  // namespace quillorn
