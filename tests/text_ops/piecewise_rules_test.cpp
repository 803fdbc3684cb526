/*
 * Checks that TransformInPieces, fed a MemorySource piece by piece, writes exactly the bytes
 * TransformBytes gives for the whole text. Each case places what its rule must see whole across
 * piece borders for some piece size, with the whole-text result spelled out. Each case is run at
 * several fixed piece sizes and again under random short reads. Two further tests check that the
 * first line break is found without rereading when it lies in the first piece, and that writes
 * stay within the piece size.
 */
#include <gtest/gtest.h>

#include <random>

#include "support/memory_streams.h"
#include "text_ops/byte_path.h"
#include "text_ops/catalogue.h"

namespace quillorn {
namespace {

using testing::MemoryOutput;
using testing::MemorySource;

// One rule applied to one source, checked against its known result.
struct StraddleCase {
  const char* name;
  OperationId id;
  // The rule's texts in the order the cases fill them: inserted text, searched text, replacement;
  // a rule leaves the ones it does not take empty.
  RuleBytes texts;
  QByteArray source;
  QByteArray expected;  // the whole-text result, spelled out
};

// Every case puts what the rule must see whole (an occurrence, a CR LF, the
// first break) across piece borders for some of the piece sizes tried.
const StraddleCase kCases[] = {
    {"find across a border", OperationId::FindAndReplace, {{}, "cab", "X"}, "abcabcab", "abXX"},
    {"leftmost of overlapping finds", OperationId::FindAndReplace, {{}, "aa", "b"}, "aaaaa", "bba"},
    {"y before each, scan resumes after it", OperationId::InsertBeforeEach, {"-", "aa", {}}, "aaa", "-aaa"},
    {"y after each, scan resumes after it", OperationId::InsertAfterEach, {"-", "aa", {}}, "aaa", "aa-a"},
    {"a start of y that fails late", OperationId::InsertBeforeEach, {"-", "abcd", {}}, "abcabcdabc", "abc-abcdabc"},
    {"y holding a CR LF", OperationId::InsertAfterEach, {"+", "\r\n", {}}, "a\r\nb\r\r\n", "a\r\n+b\r\r\n+"},
    {"find is case-sensitive", OperationId::FindAndReplace, {{}, "Ab", "x"}, "abAbAB", "abxAB"},
    {"find removed", OperationId::FindAndReplace, {{}, "ab", ""}, "aabbab", "ab"},
    {"empty find copies", OperationId::FindAndReplace, {{}, "", "x"}, "abc", "abc"},
    {"line starts after every LF", OperationId::AddToLineStarts, {"#", {}, {}}, "a\r\nb\nc\rd", "#a\r\n#b\n#c\rd"},
    {"line starts, empty last line", OperationId::AddToLineStarts, {"#", {}, {}}, "a\r\nb\r\n", "#a\r\n#b\r\n#"},
    {"line ends before the CR of CR LF", OperationId::AddToLineEnds, {";", {}, {}}, "a\r\nb\r\n", "a;\r\nb;\r\n;"},
    {"line ends, lone CR is a character", OperationId::AddToLineEnds, {";", {}, {}}, "a\rb\r\r\nc\r", "a\rb\r;\r\nc\r;"},
    {"line ends, lone LF", OperationId::AddToLineEnds, {";", {}, {}}, "\n\r\n\n", ";\n;\r\n;\n;"},
    {"line ends, CRs in a row", OperationId::AddToLineEnds, {";", {}, {}}, "\r\r\r\n", "\r\r;\r\n;"},
    {"prepend text", OperationId::PrependText, {"*", {}, {}}, "ab\r\n", "*ab\r\n"},
    {"first break CR LF far in", OperationId::PrependLineBreak, {}, "abcdef\r\ng\nh", "\r\nabcdef\r\ng\nh"},
    {"first break LF far in", OperationId::PrependLineBreak, {}, "abc\rdef\ng\r\n", "\nabc\rdef\ng\r\n"},
    {"first break at the start", OperationId::PrependLineBreak, {}, "\r\nab", "\r\n\r\nab"},
    {"no break at all", OperationId::PrependLineBreak, {}, "abc\r", "\nabc\r"},
    {"zero-length source", OperationId::PrependText, {"*", {}, {}}, "", "*empty file"},
    {"zero-length source, line ends", OperationId::AddToLineEnds, {";", {}, {}}, "", "empty file;"},
    // A byte-order mark stays first, however the pieces cut it.
    {"line starts after a mark", OperationId::AddToLineStarts, {"#", {}, {}}, "\xef\xbb\xbf" "a\nb",
     "\xef\xbb\xbf#a\n#b"},
    {"prepend text after a mark", OperationId::PrependText, {"*", {}, {}}, "\xef\xbb\xbf" "ab",
     "\xef\xbb\xbf*ab"},
    {"first break after a mark", OperationId::PrependLineBreak, {}, "\xef\xbb\xbf" "a\r\nb",
     "\xef\xbb\xbf\r\na\r\nb"},
    {"a mark alone", OperationId::PrependText, {"*", {}, {}}, "\xef\xbb\xbf", "\xef\xbb\xbf*"},
    {"the start of a mark only", OperationId::PrependText, {"*", {}, {}}, "\xef\xbb", "*\xef\xbb"},
    {"a mark's first bytes, then others", OperationId::AddToLineStarts, {"#", {}, {}}, "\xef\xbb\n",
     "#\xef\xbb\n#"},
    {"a mark is found like any text", OperationId::FindAndReplace, {{}, "\xef\xbb\xbf", ""},
     "\xef\xbb\xbf" "a\xef\xbb\xbf", "a"},
};

// The first piece is read by ReadFirstPiece before TransformInPieces gets the rest of the source.
// An empty reads function is passed through unchanged to MemorySource, and rewinds is written only
// when a pointer is given.
QByteArray InPieces(const StraddleCase& c, qsizetype piece_size, std::function<qint64(qint64)> reads,
                    int* rewinds = nullptr) {
  MemorySource source(c.source, std::move(reads));
  MemoryOutput output;
  TransformInPieces(c.id, c.texts, source, ReadFirstPiece(source, piece_size), output, piece_size);
  // The source counts its own rewinds; they are copied out after the run.
  if (rewinds) *rewinds = source.rewinds;
  return output.content;
}

TEST(PiecewiseRules, StraddlingCasesGiveTheWholeTextResult) {
  for (const StraddleCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The table is first checked against the whole-text path, so that a wrong expectation fails
    // here and not in every piece size below. An empty source is run as the text "empty file",
    // which is why the zero-length cases expect it.
    ASSERT_EQ(TransformBytes(c.id, c.source.isEmpty() ? "empty file" : c.source, c.texts), c.expected);
    // Sizes 1 to 7 cut occurrences, CR LFs and the three-byte mark at every offset; 64 is larger
    // than every source, so the whole text arrives as one piece.
    for (qsizetype piece_size : {1, 2, 3, 4, 5, 7, 64}) {
      SCOPED_TRACE(piece_size);
      EXPECT_EQ(InPieces(c, piece_size, {}), c.expected);
    }
  }
}

// The source may also hand out fewer bytes than asked for, anywhere.
TEST(PiecewiseRules, ShortReadsGiveTheWholeTextResult) {
  std::mt19937 random(13);
  for (const StraddleCase& c : kCases) {
    SCOPED_TRACE(c.name);
    for (int round = 0; round < 20; ++round) {
      // Piece sizes run from 1 to 6, and each read returns between 1 and the asked-for count, so
      // no read is empty. The fixed seed keeps the failing round reproducible.
      const qsizetype piece_size = 1 + random() % 6;
      EXPECT_EQ(InPieces(c, piece_size, [&](qint64 max) { return 1 + qint64(random() % max); }),
                c.expected);
    }
  }
}

// With pieces of 4, "near" has its CR LF in the first piece "a\r\nb", so the break is known before
// anything is written and there is no rewind. In "far" the first piece "abcd" holds no break, so
// one rewind is needed to write the text after the break that was found further in.
TEST(PiecewiseRules, FirstBreakIsLookedForAheadAndTheSourceReadAgainOnlyWhenNeeded) {
  const StraddleCase near{"near", OperationId::PrependLineBreak, {}, "a\r\nbcdefgh", "\r\na\r\nbcdefgh"};
  const StraddleCase far{"far", OperationId::PrependLineBreak, {}, "abcdefg\r\nh", "\r\nabcdefg\r\nh"};
  int rewinds = 0;
  EXPECT_EQ(InPieces(near, 4, {}, &rewinds), near.expected);
  EXPECT_EQ(rewinds, 0);
  EXPECT_EQ(InPieces(far, 4, {}, &rewinds), far.expected);
  EXPECT_EQ(rewinds, 1);
}

// The output goes out in pieces of about the piece size, however much the
// rule adds: 4000 lines each given 40 bytes more.
TEST(PiecewiseRules, OutputGoesOutInPiecesOfBoundedSize) {
  // 4000 lines of 6 bytes make 24000 bytes. The empty last line also gets its 40 bytes, so the
  // output is 24000 + 4001 × 40 = 184040 bytes.
  QByteArray source;
  for (int line = 0; line < 4000; ++line) source += "line\r\n";
  const QByteArray x(40, '#');
  MemorySource input(source);
  MemoryOutput output;
  constexpr qsizetype kPiece = 1024;
  TransformInPieces(OperationId::AddToLineStarts, {x, {}, {}}, input, ReadFirstPiece(input, kPiece),
                    output, kPiece);
  EXPECT_EQ(output.content, TransformBytes(OperationId::AddToLineStarts, source, {x, {}, {}}));
  // Writes never exceed one piece, even though the output is nearly eight times the input.
  EXPECT_LE(output.largestWrite, kPiece);
  EXPECT_FALSE(output.committed);  // committing is the caller's
}

}  // namespace
}  // namespace quillorn
