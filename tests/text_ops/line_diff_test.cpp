// The line diff: which lines stay, go and come, and the hunks around the
// changes, on texts whose line breaks and bytes must be kept apart.

#include "text_ops/line_diff.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>

namespace quillorn {
namespace {

// The steps as "=kept", "-removed", "+added", the line's LF shown as "$" and
// a byte above 0x7f as "<ff>".
QStringList Script(const QByteArray& before, const QByteArray& after,
                   qsizetype budget = kDiffWorkBudget) {
  const auto old_lines = LinesOf(before);
  const auto new_lines = LinesOf(after);
  QStringList script;
  for (const DiffStep& step : DiffLines(old_lines, new_lines, budget)) {
    const QByteArrayView line = step.change == LineChange::Added ? new_lines[size_t(step.after)]
                                                                 : old_lines[size_t(step.before)];
    const char sign = step.change == LineChange::Kept      ? '='
                      : step.change == LineChange::Removed ? '-'
                                                           : '+';
    QString shown{QChar(sign)};
    for (const char byte : line) {
      const auto value = static_cast<unsigned char>(byte);
      shown += byte == '\n'    ? QStringLiteral("$")
               : value >= 0x80 ? QStringLiteral("<%1>").arg(value, 2, 16)
                               : QString(QChar(byte));
    }
    script << shown;
  }
  return script;
}

TEST(LinesOfTest, EachLineEndsAfterItsLineFeed) {
  const auto lines = LinesOf("a\r\nb\n\nc");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "a\r\n");
  EXPECT_EQ(lines[1], "b\n");
  EXPECT_EQ(lines[2], "\n");
  EXPECT_EQ(lines[3], "c");
  EXPECT_TRUE(LinesOf("").empty());
  EXPECT_EQ(LinesOf("\n").size(), 1u);
}

TEST(DiffLinesTest, Table) {
  struct Case {
    const char* name;
    QByteArray before, after;
    QStringList script;
  };
  const Case cases[] = {
      {"same text", "a\nb\n", "a\nb\n", {"=a$", "=b$"}},
      {"both empty", "", "", {}},
      {"from nothing", "", "x\n", {"+x$"}},
      {"to nothing", "x\n", "", {"-x$"}},
      {"one line changed in the middle", "a\nb\nc\n", "a\nB\nc\n", {"=a$", "-b$", "+B$", "=c$"}},
      // A CR LF line and the same line with a lone LF are different lines.
      {"CR LF against LF", "a\r\nb\r\n", "a\r\nb\n", {"=a\r$", "-b\r$", "+b$"}},
      // The last line without its break differs from the one with it.
      {"last line gets its break", "a\nb", "a\nb\n", {"=a$", "-b", "+b$"}},
      {"text added after the last break", "a\n", "a\n;", {"=a$", "+;"}},
      // Bytes compare as bytes, whatever they decode to.
      {"bytes that are not UTF-8", "\xff\n\xfe\n", "\xff\n\xfd\n", {"=<ff>$", "-<fe>$", "+<fd>$"}},
      {"removed lines before added ones",
       "x\na\nb\ny\n",
       "x\nc\nd\ny\n",
       {"=x$", "-a$", "-b$", "+c$", "+d$", "=y$"}},
      {"fewest changes between moved lines",
       "a\nb\nc\nd\n",
       "b\nc\nd\na\n",
       {"-a$", "=b$", "=c$", "=d$", "+a$"}},
      {"every line changed",
       "1\n2\n3\n",
       "> 1\n> 2\n> 3\n",
       {"-1$", "-2$", "-3$", "+> 1$", "+> 2$", "+> 3$"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Script(c.before, c.after), c.script);
  }
}

// Past the budget, everything between the common head and tail is replaced:
// more changes than needed, but still a true diff.
TEST(DiffLinesTest, OverTheBudgetTheMiddleIsReplacedWhole) {
  EXPECT_EQ(Script("h\na\nx\nb\nt\n", "h\nc\nx\nd\nt\n", 0),
            QStringList({"=h$", "-a$", "-x$", "-b$", "+c$", "+x$", "+d$", "=t$"}));
  EXPECT_EQ(Script("h\na\nx\nb\nt\n", "h\nc\nx\nd\nt\n"),
            QStringList({"=h$", "-a$", "+c$", "=x$", "-b$", "+d$", "=t$"}));
}

// The length of the longest common subsequence, the fewest changes' measure.
qsizetype CommonLines(const std::vector<QByteArrayView>& a, const std::vector<QByteArrayView>& b) {
  std::vector<std::vector<qsizetype>> table(a.size() + 1, std::vector<qsizetype>(b.size() + 1));
  for (size_t i = a.size(); i-- > 0;)
    for (size_t j = b.size(); j-- > 0;)
      table[i][j] =
          a[i] == b[j] ? table[i + 1][j + 1] + 1 : std::max(table[i + 1][j], table[i][j + 1]);
  return table[0][0];
}

// Random texts of few distinct lines (so that many lines repeat): the steps
// rebuild both texts and keep as many lines as can be kept, and the hunks
// patch the old lines into the new ones.
TEST(DiffLinesTest, RandomTextsRebuildBothSidesWithTheFewestChangesAndHunksPatchThem) {
  QRandomGenerator random(20261213);
  const QByteArray words[] = {"a\n", "b\n", "a\r\n", "c", "\xff\n", "\n"};
  const auto text = [&](int lines) {
    QByteArray bytes;
    for (int i = 0; i < lines; ++i) bytes += words[random.bounded(6)];
    return bytes;
  };
  for (int round = 0; round < 400; ++round) {
    const QByteArray before = text(random.bounded(12));
    const QByteArray after = text(random.bounded(12));
    SCOPED_TRACE(before.toHex().toStdString() + " -> " + after.toHex().toStdString());
    const auto old_lines = LinesOf(before);
    const auto new_lines = LinesOf(after);
    const std::vector<DiffStep> steps = DiffLines(old_lines, new_lines);

    QByteArray rebuilt_before, rebuilt_after;
    qsizetype kept = 0, next_before = 0, next_after = 0;
    for (const DiffStep& s : steps) {
      if (s.before >= 0) {
        ASSERT_EQ(s.before, next_before);
        ++next_before;
        rebuilt_before += old_lines[size_t(s.before)].toByteArray();
      }
      if (s.after >= 0) {
        ASSERT_EQ(s.after, next_after);
        ++next_after;
        rebuilt_after += new_lines[size_t(s.after)].toByteArray();
      }
      if (s.change == LineChange::Kept) {
        ++kept;
        EXPECT_EQ(old_lines[size_t(s.before)], new_lines[size_t(s.after)]);
      }
    }
    EXPECT_EQ(rebuilt_before, before);
    EXPECT_EQ(rebuilt_after, after);
    EXPECT_EQ(kept, CommonLines(old_lines, new_lines));

    // Patching: the lines between hunks are copied, each hunk's old range
    // is replaced by its new lines.
    QByteArray patched;
    qsizetype copied = 0;
    for (const DiffHunk& hunk : HunksOf(steps)) {
      ASSERT_GE(hunk.beforeStart, copied);
      for (; copied < hunk.beforeStart; ++copied)
        patched += old_lines[size_t(copied)].toByteArray();
      qsizetype old_count = 0, new_count = 0;
      for (const DiffStep& s : hunk.steps) {
        if (s.before >= 0) {
          ASSERT_EQ(s.before, hunk.beforeStart + old_count);
          ++old_count;
        }
        if (s.after >= 0) {
          ASSERT_EQ(s.after, hunk.afterStart + new_count);
          ++new_count;
          patched += new_lines[size_t(s.after)].toByteArray();
        }
      }
      EXPECT_EQ(old_count, hunk.beforeCount);
      EXPECT_EQ(new_count, hunk.afterCount);
      copied += old_count;
    }
    for (; copied < qsizetype(old_lines.size()); ++copied)
      patched += old_lines[size_t(copied)].toByteArray();
    EXPECT_EQ(patched, after);
  }
}

TEST(HunksOfTest, ThreeLinesOfContextAndNearChangesInOneHunk) {
  QByteArray before, after;
  for (int i = 1; i <= 20; ++i) {
    before += QByteArray::number(i) + '\n';
    // Lines 5 and 11 change (five kept lines between: one hunk), and 19
    // (seven kept lines after 11: a hunk of its own).
    after += (i == 5 || i == 11 || i == 19 ? QByteArray("x") : QByteArray::number(i)) + '\n';
  }
  const auto hunks = HunksOf(DiffLines(LinesOf(before), LinesOf(after)));
  ASSERT_EQ(hunks.size(), 2u);
  EXPECT_EQ(hunks[0].beforeStart, 1);   // line 2, counted from 0
  EXPECT_EQ(hunks[0].beforeCount, 13);  // lines 2 to 14
  EXPECT_EQ(hunks[0].afterStart, 1);
  EXPECT_EQ(hunks[0].afterCount, 13);
  EXPECT_EQ(hunks[1].beforeStart, 15);  // lines 16 to 20
  EXPECT_EQ(hunks[1].beforeCount, 5);

  // Six kept lines between two changes: their contexts meet, one hunk.
  const auto joined =
      HunksOf(DiffLines(LinesOf("a\n1\n2\n3\n4\n5\n6\nb\n"), LinesOf("A\n1\n2\n3\n4\n5\n6\nB\n")));
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].beforeCount, 8);

  EXPECT_TRUE(HunksOf(DiffLines(LinesOf(before), LinesOf(before))).empty());
}

}  // namespace
}  // namespace quillorn
