// How many places an operation would change, as a dry run prints it: the
// count must agree with what the rule does to the same text.

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "platform/file_system.h"
#include "support/temp_files.h"
#include "text_ops/change_count.h"
#include "text_ops/operations.h"

namespace quillorn {
namespace {

using testing::TempFolder;

struct Case {
  const char* what;
  Operation operation;
  QString text;
  qsizetype changes;
};

TEST(ChangeCountTest, CountsThePlacesEachRuleChanges) {
  const Case cases[] = {
      {"one line", op::AddToLineStarts{"> "}, "abc", 1},
      {"LF breaks", op::AddToLineStarts{"> "}, "a\nb\nc", 3},
      {"final break leaves an empty last line", op::AddToLineStarts{"> "}, "a\nb\n", 3},
      {"CR LF is one break", op::AddToLineEnds{";"}, "a\r\nb\r\n", 3},
      {"a lone CR is no break", op::AddToLineEnds{";"}, "a\rb", 1},
      {"empty text is one line", op::AddToLineEnds{";"}, "", 1},
      {"occurrences of y", op::InsertBeforeEach{"x", ","}, "a,b,,c", 3},
      {"occurrences never overlap", op::InsertAfterEach{"x", "aa"}, "aaaaa", 2},
      {"y absent", op::InsertAfterEach{"x", "zz"}, "aaaaa", 0},
      {"search text", op::FindAndReplace{"colour", "color"}, "colour, Colour, colours", 2},
      {"replace matches case", op::FindAndReplace{"A", ""}, "aAa", 1},
      {"first line", op::PrependText{"title"}, "a\nb", 1},
      {"first line of nothing", op::PrependText{"title"}, "", 1},
      {"first line break", op::PrependLineBreak{}, "a\r\nb", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CountChanges(c.operation, c.text), c.changes);
  }
}

// Each place adds x once: the result grows by count * |x| (insertions) or
// by count * (|z| - |y|) (replacement).
TEST(ChangeCountTest, AgreesWithTheGrowthOfTheTransformedText) {
  const QString text = QStringLiteral("one, two\r\nthree,\nfour,five\n\n");
  const Operation operations[] = {
      op::AddToLineStarts{"xyz"}, op::AddToLineEnds{"xyz"}, op::InsertBeforeEach{"xyz", ","},
      op::InsertAfterEach{"xyz", ","}, op::PrependText{"xyz"},
  };
  for (const Operation& operation : operations) {
    SCOPED_TRACE(int(IdOf(operation)));
    EXPECT_EQ(TransformText(operation, text).size() - text.size(),
              3 * CountChanges(operation, text));
  }
  const op::FindAndReplace replace{"o", "0000"};
  EXPECT_EQ(TransformText(replace, text).size() - text.size(), 3 * CountChanges(replace, text));
}

class ChangeCountInFileTest : public ::testing::Test {
 protected:
  qsizetype count(const Operation& operation, const QString& path) {
    return CountChangesInFile(RealFileSystem(), operation, path);
  }
  TempFolder folder;
};

TEST_F(ChangeCountInFileTest, ReadsTheSourceAsTheRunDoes) {
  // "empty file" stands for a zero-length file; a missing one is empty text.
  const QString empty = folder.write("empty.txt", "");
  EXPECT_EQ(count(op::FindAndReplace{"e", "E"}, empty), 2);
  EXPECT_EQ(count(op::AddToLineStarts{"> "}, folder.file("missing.txt")), 1);

  // UTF-16 little-endian, counted on the decoded text: the breaks and the
  // "é" are two bytes each there.
  const QByteArray utf16("\xff\xfe" "c\0a\0f\0\xe9\0\n\0\xe9\0\n\0", 16);
  const QString wide = folder.write("wide.txt", utf16);
  EXPECT_EQ(count(op::AddToLineEnds{";"}, wide), 3);
  EXPECT_EQ(count(op::InsertAfterEach{"!", QStringLiteral("\u00e9")}, wide), 2);
}

TEST_F(ChangeCountInFileTest, RawBytesAndDecodedTextCountAlike) {
  // Bytes that are not UTF-8 around UTF-8 text: a clean needle is counted in
  // the bytes, a needle standing for a raw byte in the decoded text.
  const QString mixed = folder.write("mixed.txt", "caf\xc3\xa9 \xe9\xe9 caf\xc3\xa9\n\xff");
  EXPECT_EQ(count(op::FindAndReplace{QStringLiteral("caf\u00e9"), "x"}, mixed), 2);
  EXPECT_EQ(count(op::FindAndReplace{QString(QChar(0xDCE9)), "x"}, mixed), 2);
  EXPECT_EQ(count(op::AddToLineStarts{"> "}, mixed), 2);
}

TEST_F(ChangeCountInFileTest, AReadFailureReachesTheCaller) {
  const QString folder_path = folder.path();  // a folder cannot be read as a file
  EXPECT_THROW(count(op::AddToLineStarts{"> "}, folder_path), Failure);
}

}  // namespace
}  // namespace quillorn
