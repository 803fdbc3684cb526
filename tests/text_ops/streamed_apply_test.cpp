#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <fstream>
#include <string>

#include "platform/failure.h"
#include "platform/real_file_system.h"
#include "support/process_memory.h"
#include "support/scripted_file_system.h"
#include "support/temp_files.h"
#include "platform/tmpfs_mount.h"
#include "text_ops/byte_path.h"
#include "text_ops/operations.h"

namespace quillorn {
namespace {

using testing::AddressSpaceInUse;
using testing::AddressSpaceLimit;
using testing::PeakResidentKb;
using testing::ResetPeakResident;
using testing::ScriptedFileSystem;
using testing::TempFolder;

// Small pieces, so that every test file spans many of them.
constexpr qsizetype kTinyPiece = 3;

class StreamedApplyTest : public ::testing::Test {
 protected:
  QStringList entries() const {
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  ScriptedFileSystem files;
  TempFolder folder;
};

TEST_F(StreamedApplyTest, InPlaceRunReplacesTheSourceThroughATemporaryFile) {
  const QString source = folder.write("notes.txt", "one\r\ntwo\r\nthree");
  ApplyOperation(files, op::AddToLineEnds{";"}, source, source, kTinyPiece);
  EXPECT_EQ(TempFolder::read(source), QByteArray("one;\r\ntwo;\r\nthree;"));
  EXPECT_EQ(entries(), QStringList{"notes.txt"});
}

// Sets or clears the immutable flag of a folder: no file can then be
// created in it, while the files it holds stay writable.
bool SetImmutable(const QString& folder, bool immutable) {
  const int fd = ::open(folder.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

// Where the folder takes no temporary file, the output is written in place,
// and in an in-place run that output is the source still being read: it
// must not change before the source has been read to its end.
TEST_F(StreamedApplyTest, InPlaceRunInAFolderThatTakesNoNewFileReadsTheSourceWholeFirst) {
  const QString locked = folder.file("locked");
  ASSERT_TRUE(QDir().mkdir(locked));
  QByteArray text;
  for (int line = 0; line < 50; ++line) text += "line " + QByteArray::number(line) + "\r\n";
  const QString source = locked + "/notes.txt";
  {
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  ASSERT_TRUE(SetImmutable(locked, true));
  ApplyOperation(files, op::AddToLineStarts{"> "}, source, source, kTinyPiece);
  ASSERT_TRUE(SetImmutable(locked, false));
  EXPECT_EQ(TempFolder::read(source), TransformBytes(OperationId::AddToLineStarts, text, {"> ", {}, {}}));
  EXPECT_EQ(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList{"notes.txt"});
}

TEST_F(StreamedApplyTest, SourcesWithoutPiecesStillGiveTheirResult) {
  struct Case {
    const char* name;
    QString source;
    Operation operation;
    QByteArray expected;
  };
  const Case cases[] = {
      {"missing source reads empty", folder.file("gone.txt"), op::AddToLineStarts{"#"}, "#"},
      {"missing source, first break", folder.file("gone.txt"), op::PrependLineBreak{}, "\n"},
      {"zero-length source", folder.write("empty.txt", ""), op::PrependText{"*"}, "*empty file"},
      {"kernel file of size 0", QStringLiteral("/proc/self/status"), op::PrependText{"*"}, "*Name:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString out = folder.file("out.txt");
    ApplyOperation(files, c.operation, c.source, out, kTinyPiece);
    EXPECT_TRUE(TempFolder::read(out).startsWith(c.expected)) << TempFolder::read(out).left(40).toStdString();
  }
}

// Sources that must be held whole keep their rules: UTF-16 mode, and texts
// that are not clean UTF-8.
TEST_F(StreamedApplyTest, SourcesHeldWholeGiveTheSameResultAsBefore) {
  const QString utf16 = folder.write("u16.txt", QByteArray("\xff\xfe" "a\0\r\0\n\0b\0", 10));
  ApplyOperation(files, op::AddToLineStarts{"#"}, utf16, folder.file("u16.out"), kTinyPiece);
  EXPECT_EQ(TempFolder::read(folder.file("u16.out")), QByteArray("\xef\xbb\xbf#a\r\n#b"));
  const QString raw = folder.write("raw.txt", "a\x80z\x80");
  ApplyOperation(files, op::FindAndReplace{QString(QChar(0xDC80)), "!"}, raw, folder.file("raw.out"),
                 kTinyPiece);
  EXPECT_EQ(TempFolder::read(folder.file("raw.out")), QByteArray("a!z!"));
}

// A source that fails in the middle of its pieces leaves the old output
// whole and no temporary file.
class FailingSource : public SourceStream {
 public:
  explicit FailingSource(std::unique_ptr<SourceStream> real) : real_(std::move(real)) {}
  qint64 read(char* buffer, qint64 max) override {
    if (++reads_ == 3) throw Failure(FailureKind::InputOutputError);
    return real_->read(buffer, max);
  }
  void rewind() override { real_->rewind(); }

 private:
  std::unique_ptr<SourceStream> real_;
  int reads_ = 0;
};

class FailingReads : public ScriptedFileSystem {
 public:
  std::unique_ptr<SourceStream> openSource(const QString& path) override {
    return std::make_unique<FailingSource>(ScriptedFileSystem::openSource(path));
  }
};

TEST_F(StreamedApplyTest, ReadFailureMidwayKeepsTheOldOutput) {
  FailingReads failing;
  const QString source = folder.write("in.doc", "a longer text than three pieces");
  const QString out = folder.write("out.txt", "old output");
  EXPECT_THROW(ApplyOperation(failing, op::AddToLineStarts{"#"}, source, out, kTinyPiece), Failure);
  EXPECT_EQ(TempFolder::read(out), QByteArray("old output"));
  EXPECT_EQ(entries(), (QStringList{"in.doc", "out.txt"}));
}

TEST_F(StreamedApplyTest, HooksFailTheStreamedPathBeforeAnythingIsWritten) {
  const QString source = folder.write("in.doc", "text");
  const QString out = folder.write("out.txt", "old output");
  files.beforeRead = [](const QString&) { throw Failure(FailureKind::PermissionDenied); };
  EXPECT_THROW(ApplyOperation(files, op::PrependText{"#"}, source, out, kTinyPiece), Failure);
  files.beforeRead = nullptr;
  files.beforeWrite = [](const QString&) { throw Failure(FailureKind::DiskFull); };
  EXPECT_THROW(ApplyOperation(files, op::PrependText{"#"}, source, out, kTinyPiece), Failure);
  EXPECT_EQ(TempFolder::read(out), QByteArray("old output"));
}

// A source of several whole pieces, read and written on threads of their
// own: the result is whole where it fits, and where the disk fills up
// midway the failure is the disk's, the old output stays whole and no
// temporary is left.
TEST_F(StreamedApplyTest, LargeSourceGivesItsWholeResultOrLeavesTheOldOutput) {
  testing::TmpfsMount disk{"4m"};
  if (!disk.isMounted()) GTEST_SKIP() << "needs root to mount a tmpfs";
  QByteArray text;
  while (text.size() < 3 * kStreamPieceSize) text += "the quick brown fox\r\n";
  const QString source = folder.write("in.doc", text);
  const QString out = disk.file("out.txt");
  ApplyOperation(files, op::AddToLineStarts{"> "}, source, out);
  EXPECT_EQ(TempFolder::read(out), TransformBytes(OperationId::AddToLineStarts, text, {"> ", {}, {}}));

  ASSERT_TRUE(QFile::remove(out));
  const QByteArray old_output(kStreamPieceSize, 'o');
  ASSERT_EQ(QFile::copy(folder.write("old.txt", old_output), out), true);
  try {
    ApplyOperation(files, op::AddToLineStarts{"> "}, source, out);
    ADD_FAILURE() << "a full disk was not reported";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::DiskFull);
  }
  EXPECT_EQ(TempFolder::read(out), old_output);
  EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"out.txt"});
}

// A file of 64 MB in lines costs no more than a few pieces of memory, for a
// line rule and for a find that every line holds. AddressSanitizer keeps
// freed blocks resident for a while, and gives each thread caches of its
// own, so its builds get more room.
#if defined(QUILLORN_UNDER_ASAN)
constexpr qint64 kMostKbForAStreamedFile = 32 * 1024;
#else
constexpr qint64 kMostKbForAStreamedFile = 16 * 1024;
#endif

TEST(StreamingMemory, PeakMemoryStaysFlatWhateverTheFileSize) {
  TempFolder folder;
  const QString source = folder.file("large.txt");
  {
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray block;
    for (int line = 0; line < 16384; ++line) block += "a line of text, found here\r\n";
    for (qint64 written = 0; written < (64LL << 20); written += block.size()) file.write(block);
  }
  for (const Operation& operation :
       {Operation(op::AddToLineStarts{"> "}), Operation(op::FindAndReplace{"found", "replaced"})}) {
    SCOPED_TRACE(int(IdOf(operation)));
    ASSERT_TRUE(ResetPeakResident());
    const qint64 before = PeakResidentKb();
    ApplyOperation(RealFileSystem(), operation, source, folder.file("out.txt"));
    EXPECT_LT(PeakResidentKb() - before, kMostKbForAStreamedFile);
    EXPECT_GT(QFileInfo(folder.file("out.txt")).size(), 64LL << 20);
  }
}

#if !defined(QUILLORN_UNDER_ASAN)
// A source in the code page larger than all the memory the process may
// still take is processed, not refused; a sparse file costs no disk space
// to read. (AddressSanitizer cannot run under such a limit.)
TEST(StreamingMemory, FileLargerThanTheAddressSpaceLeftIsProcessed) {
  TempFolder folder;
  const QString source = folder.file("huge.doc");
  constexpr qint64 kRoomLeft = 96LL << 20;
  {
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(2 * kRoomLeft));
  }
  const QString out = folder.file("huge.txt");
  {
    AddressSpaceLimit limit(rlim_t(AddressSpaceInUse() + kRoomLeft));
    ASSERT_LT(LargestReadableFile(), 2 * kRoomLeft);
    ApplyOperation(RealFileSystem(), op::AddToLineStarts{"#"}, source, out);
  }
  EXPECT_EQ(QFileInfo(out).size(), 2 * kRoomLeft + 1);
}

// Where the process may start no thread (here: no room left for a thread's
// stack), a large source is read and written in turn, whole and right.
TEST(StreamingMemory, LargeSourceIsProcessedWhereNoThreadCanStart) {
  TempFolder folder;
  QByteArray text;
  while (text.size() < 3 * kStreamPieceSize) text += "the quick brown fox\r\n";
  const QString source = folder.write("large.doc", text);
  const QString out = folder.file("large.txt");
  {
    AddressSpaceLimit limit(rlim_t(AddressSpaceInUse() + (6LL << 20)));
    ApplyOperation(RealFileSystem(), op::FindAndReplace{"fox", "cat"}, source, out);
  }
  EXPECT_EQ(TempFolder::read(out), TransformBytes(OperationId::FindAndReplace, text, {{}, "fox", "cat"}));
}
#endif

}  // namespace
}  // namespace quillorn
