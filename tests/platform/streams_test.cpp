/*
 * Tests AtomicOutput, which writes a file's new version and puts it in place only on commit, and
 * FileSource, which reads a file in pieces. The output tests check that dropping without commit,
 * failing a write or failing to open leaves the old file and no temporary, and that byte-identical
 * content leaves the old file untouched. The source tests cover rewinding, refusing special files,
 * kernel files that report no size, and files that grow while being read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <utime.h>

#include "platform/atomic_write.h"
#include "platform/failure.h"
#include "platform/file_source.h"
#include "support/file_size_limit.h"
#include "support/temp_files.h"

namespace quillorn {
namespace {

using testing::FileSizeLimit;
using testing::TempFolder;

// Both stream types are built here from local 8-bit byte paths.
QByteArray Native(const QString& path) { return path.toLocal8Bit(); }

// A failed stat leaves info zeroed, so a missing file reads as inode 0 rather than failing here.
struct stat StatOf(const QString& path) {
  struct stat info {};
  ::stat(Native(path).constData(), &info);
  return info;
}

class AtomicOutputTest : public ::testing::Test {
 protected:
  QStringList entries() const {
    // Hidden entries are included so a leftover temporary shows up whatever its name.
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  // Writes content to path in pieces of piece_size and commits.
  static void WriteInPieces(const QString& path, const QByteArray& content, qsizetype piece_size) {
    AtomicOutput output(Native(path));
    // Each slice is piece_size long except the last, which takes the rest: 20 bytes in pieces of 3
    // give six of 3 and one of 2; empty content only commits.
    for (qsizetype at = 0; at < content.size(); at += piece_size)
      output.write(QByteArrayView(content).sliced(at, std::min(piece_size, content.size() - at)));
    output.commit();
  }

  TempFolder folder;
};

// Both an existing output and a new one go out of scope uncommitted: the old text stays and
// neither new.txt nor a temporary appears.
TEST_F(AtomicOutputTest, DroppedWithoutCommitLeavesNoTrace) {
  const QString out = folder.write("out.txt", "old");
  {
    AtomicOutput output(Native(out));
    output.write("new content");
  }
  {
    AtomicOutput output(Native(folder.file("new.txt")));
    output.write("never placed");
  }
  EXPECT_EQ(TempFolder::read(out), QByteArray("old"));
  EXPECT_EQ(entries(), QStringList{"out.txt"});
}

// The old output is compared piece by piece as the new content is written;
// only an exact match, length included, leaves it untouched.
TEST_F(AtomicOutputTest, OnlyIdenticalContentLeavesTheOldOutputUntouched) {
  struct Case {
    const char* name;
    QByteArray content;
    bool untouched;
  };
  const QByteArray old("line one\r\nline two\r\n");
  const Case cases[] = {
      {"identical", old, true},
      {"a start of the old", old.first(10), false},
      {"the old and more", old + "x", false},
      {"differs in the last byte", old.first(old.size() - 1) + "\r", false},
      {"empty", QByteArray(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString out = folder.write("out.txt", old);
    // Backdating to a fixed second lets any rewrite show in st_mtime, however coarse the clock.
    const utimbuf long_ago{1000000000, 1000000000};
    ASSERT_EQ(::utime(Native(out).constData(), &long_ago), 0);
    const ino_t inode = StatOf(out).st_ino;
    WriteInPieces(out, c.content, 3);
    EXPECT_EQ(TempFolder::read(out), c.content);
    // Untouched means same inode and the backdated time both survive; every other case must have
    // replaced the file.
    EXPECT_EQ(StatOf(out).st_ino == inode && StatOf(out).st_mtime == 1000000000, c.untouched);
    EXPECT_EQ(entries(), QStringList{"out.txt"});
  }
}

TEST_F(AtomicOutputTest, FailedPieceLeavesTheOldOutputAndNoTemporaryFile) {
  const QString out = folder.write("out.txt", "old content");
  {
    // Caps file size at 1000 bytes, so the second 600-byte piece fails and must be reported as
    // DiskFull.
    FileSizeLimit limit(1000);
    try {
      AtomicOutput output(Native(out));
      output.write(QByteArray(600, 'n'));
      output.write(QByteArray(600, 'n'));
      output.commit();
      ADD_FAILURE() << "the write past the limit succeeded";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind(), FailureKind::DiskFull);
    }
  }
  EXPECT_EQ(TempFolder::read(out), QByteArray("old content"));
  EXPECT_EQ(entries(), QStringList{"out.txt"});
}

TEST_F(AtomicOutputTest, OpeningFailsBeforeAnythingIsWritten) {
  // A missing parent folder and a path naming a folder both throw from the constructor.
  EXPECT_THROW(AtomicOutput(Native(folder.file("missing/out.txt"))), Failure);
  EXPECT_THROW(AtomicOutput(Native(folder.path())), Failure);
  EXPECT_TRUE(entries().isEmpty());
}

class FileSourceTest : public ::testing::Test {
 protected:
  static QByteArray ReadAll(SourceStream& source, qint64 piece_size) {
    QByteArray all;
    QByteArray piece(piece_size, Qt::Uninitialized);
    // Reads until read returns zero or less, so the last piece may be short.
    for (qint64 got; (got = source.read(piece.data(), piece_size)) > 0;) all.append(piece.constData(), got);
    return all;
  }
  TempFolder folder;
};

TEST_F(FileSourceTest, ReadsInPiecesAndAgainAfterRewind) {
  const QByteArray content("0123456789abcdef");
  FileSource source(Native(folder.write("in.txt", content)));
  // 16 bytes read in pieces of 5, then after rewind in pieces of 3, must both give the whole
  // content.
  EXPECT_EQ(ReadAll(source, 5), content);
  source.rewind();
  EXPECT_EQ(ReadAll(source, 3), content);
}

TEST_F(FileSourceTest, SpecialFilesAreRefusedWithoutBlocking) {
  const QString fifo = folder.file("fifo");
  ASSERT_EQ(::mkfifo(Native(fifo).constData(), 0600), 0);
  // A fifo with no writer, /dev/zero and a folder are all refused in the constructor, before any
  // read could wait on them.
  for (const QString& path : {fifo, QStringLiteral("/dev/zero"), folder.path()}) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_THROW(FileSource{Native(path)}, Failure);
  }
}

TEST_F(FileSourceTest, KernelFilesThatReportNoSizeAreReadToTheirEnd) {
  // /proc files report a size of zero yet hold text; reading must still reach later fields such as
  // VmHWM.
  FileSource source("/proc/self/status");
  const QByteArray status = ReadAll(source, 7);
  EXPECT_TRUE(status.startsWith("Name:"));
  EXPECT_TRUE(status.contains("VmHWM:"));
}

// A file that grows while it is read ends where its size stood at opening,
// so a file written to without end cannot make a run endless.
TEST_F(FileSourceTest, GrowingFileIsReadUpToItsSizeAtOpening) {
  const QString path = folder.write("log.txt", "first");
  FileSource source(Native(path));
  QFile grow(path);
  // The append happens after opening, yet reading stops at the five bytes present then.
  ASSERT_TRUE(grow.open(QIODevice::Append));
  grow.write(" and more");
  grow.close();
  EXPECT_EQ(ReadAll(source, 2), QByteArray("first"));
}

}  // namespace
}  // namespace quillorn
