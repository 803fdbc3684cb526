/*
 * Tests how sources are read and how results are written through the real file system, each test
 * in a fresh temporary folder. ReadWholeText decodes the bytes a source would be written as
 * unchanged, so each expectation is on the text as it lands in the code page. The operation test
 * ties the two paths together: ApplyOperation works from the file, and its result must equal
 * TransformText applied to the decoded text. Other tests cover missing sources, an output that is
 * also the source, random bytes surviving a read and write, special files, and writes that fail.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <random>

#include "platform/code_page.h"
#include "platform/failure.h"
#include "platform/real_file_system.h"
#include "support/temp_files.h"
#include "text_ops/operations.h"
#include "text_ops/text_file.h"

namespace quillorn {
namespace {

using testing::TempFolder;

// A source's text, as it is written when nothing changes, in the code page.
QString ReadWholeText(FileSystem& files, const QString& path) {
  return DecodeLosslessUtf8(ReadSourceText(files, path).written());
}

class TextFileTest : public ::testing::Test {
 protected:
  FileSystem& files = RealFileSystem();
  TempFolder folder;
};

TEST_F(TextFileTest, ReadsByModeOfTheFirstByte) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QString text;
  };
  // A first byte of FF or FE selects UTF-16 mode, and the mark is kept as U+FEFF. FE 00 61 00
  // decodes as little-endian units to U+00FE and 'a'. FF 61 is one little-endian unit, U+61FF. An
  // empty source reads as the text "empty file".
  const Case cases[] = {
      {"ansi", QByteArray("ab\r\ncd"), QStringLiteral("ab\r\ncd")},
      {"utf8", QByteArray("gr\xc3\xbc\xc3\x9f"), QStringLiteral("grüß")},
      {"utf16_with_mark", QByteArray("\xff\xfe" "a\0b\0", 6), QStringView(u"\uFEFFab").toString()},
      {"utf16_big_endian_by_its_mark", QByteArray("\xfe\xff\0a\0b", 6), QStringView(u"\uFEFFab").toString()},
      {"utf16_first_byte_fe_without_ff", QByteArray("\xfe\0a\0", 4), QStringView(u"\u00FEa").toString()},
      {"ansi_first_byte_ff", QByteArray("\xff" "a", 2), QStringView(u"\u61FF").toString()},
      {"zero_length", QByteArray(), QStringLiteral("empty file")},
  };
  for (const Case& c : cases) {
    // Each case is written to a file named after it, and SCOPED_TRACE labels any failure with that
    // name.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadWholeText(files, folder.write(c.name, c.bytes)), c.text);
  }
}

TEST_F(TextFileTest, MissingSourceReadsAsEmptyText) {
  // A missing file, and a file inside missing folders, both read as empty text instead of
  // throwing.
  EXPECT_EQ(ReadWholeText(files, folder.file("gone.txt")), QString());
  EXPECT_EQ(ReadWholeText(files, folder.file("no/such/folder/gone.txt")), QString());
}

TEST_F(TextFileTest, Utf16SourceIsWrittenInTheCodePageMarkIncluded) {
  // The source is UTF-16 little-endian with its mark.
  const QString source = folder.write("u16.txt", QByteArray("\xff\xfe" "a\0b\0", 6));
  // "x" does not occur, so the output is the source unchanged. The mark U+FEFF is written as EF BB
  // BF, followed by "ab" in UTF-8.
  ApplyOperation(files, op::FindAndReplace{"x", "y"}, source, folder.file("out.txt"));
  EXPECT_EQ(TempFolder::read(folder.file("out.txt")), QByteArray("\xef\xbb\xbf" "ab"));
}

TEST_F(TextFileTest, ByteAndTextPathsAgreeOnEveryOperation) {
  // The bytes hold CR LF and LF breaks, a lone CR, multi-byte characters and
  // bytes that are not valid UTF-8.
  const QByteArray bytes("l\xc3\xa4ne\r\nzwei\nd\rrei\x80\xff\xc3(\r\n");
  const QString source = folder.write("mixed.txt", bytes);
  // The source is decoded once here; each operation's file result is then checked against
  // TransformText on this same text.
  const QString text = ReadWholeText(files, source);
  const QString x = QStringLiteral("ä>");
  const QString y = QStringLiteral("e");
  const Operation operations[] = {
      op::AddToLineStarts{x},    op::AddToLineEnds{x}, op::InsertBeforeEach{x, y},
      op::InsertAfterEach{x, y}, op::PrependText{x},   op::PrependLineBreak{},
      op::FindAndReplace{QStringLiteral("\r\n"), QStringLiteral("¶")},
  };
  for (const Operation& operation : operations) {
    // The operation's id, as an int, labels each round.
    SCOPED_TRACE(int(IdOf(operation)));
    ApplyOperation(files, operation, source, folder.file("out.txt"));
    EXPECT_EQ(ReadWholeText(files, folder.file("out.txt")), TransformText(operation, text));
  }
}

TEST_F(TextFileTest, MissingSourceStillWritesTheResult) {
  const QString missing = folder.file("gone.txt");
  const QString out = folder.file("out.txt");
  // A missing source counts as empty text. Prepending gives "x", and a prepended break with no
  // break in the text is a lone LF.
  ApplyOperation(files, op::PrependText{"x"}, missing, out);
  EXPECT_EQ(TempFolder::read(out), QByteArray("x"));
  ApplyOperation(files, op::PrependLineBreak{}, missing, out);
  EXPECT_EQ(TempFolder::read(out), QByteArray("\n"));
  // Nothing matches in empty text, yet the output is still rewritten to zero bytes, replacing the
  // previous "\n".
  ApplyOperation(files, op::InsertBeforeEach{"x", "y"}, missing, out);
  EXPECT_EQ(TempFolder::read(out), QByteArray());
}

TEST_F(TextFileTest, OutputEqualToSourceIsReplacedByItsResult) {
  const QString source = folder.write("a.txt", "one\ntwo\n");
  // The output path is the source itself. The text ends with a break, so its last line is empty
  // and also gets "> ".
  ApplyOperation(files, op::AddToLineStarts{"> "}, source, source);
  EXPECT_EQ(TempFolder::read(source), QByteArray("> one\n> two\n> "));
}

TEST_F(TextFileTest, AnyBytesNotStartingWithAMarkSurviveReadAndWrite) {
  // A fixed seed makes every run draw the same bytes.
  std::mt19937 random(20261213);
  for (int round = 0; round < 300; ++round) {
    QByteArray bytes(int(random() % 64), Qt::Uninitialized);
    for (char& b : bytes) b = char(random() % 256);
    // A first byte of FF or FE would select UTF-16 mode, which does not write the bytes back as
    // read. Replacing it with 'a' keeps each round in byte mode.
    if (!bytes.isEmpty() && (uchar(bytes[0]) == 0xFF || uchar(bytes[0]) == 0xFE)) bytes[0] = 'a';
    // Empty input is skipped because an empty source reads as "empty file", not as nothing.
    if (bytes.isEmpty()) continue;
    const QString source = folder.write("r.bin", bytes);
    // The written bytes are stored directly, with no operation applied, so they must equal the
    // original exactly. ASSERT stops at the first mismatch and prints its hex.
    files.writeWholeFile(folder.file("w.bin"), ReadSourceText(files, source).written());
    ASSERT_EQ(TempFolder::read(folder.file("w.bin")), bytes) << bytes.toHex().toStdString();
  }
}

TEST_F(TextFileTest, SpecialFilesAreRefusedWithoutBlocking) {
  const QString fifo = folder.file("fifo");
  // A named pipe with no writer would block a plain read, and /dev/zero never ends. Both must be
  // refused with a Failure of kind NotARegularFile.
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
    try {
      ReadWholeText(files, path);
      // This is reached only if the read returned normally, without throwing.
      ADD_FAILURE() << "read " << path.toStdString();
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind(), FailureKind::NotARegularFile);
    }
  }
}

TEST_F(TextFileTest, WritingToAFolderOrIntoAMissingFolderFails) {
  // Writing to the folder's own path, or into a subfolder that does not exist, must throw Failure.
  EXPECT_THROW(files.writeWholeFile(folder.path(), "x"), Failure);
  EXPECT_THROW(files.writeWholeFile(folder.file("missing/out.txt"), "x"), Failure);
}

}  // namespace
}  // namespace quillorn
