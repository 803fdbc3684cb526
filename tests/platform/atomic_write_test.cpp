/*
 * Checks that writeWholeFile on the real file system replaces an output whole or not at all. A
 * failed write leaves the old content, or no file when there was none, and no leftover temporary
 * entry. A replaced file keeps its permission bits except setuid, and a new file follows the
 * umask. Write-protected files, fifos and folders are refused, and a symbolic link is written
 * through to its target. A last test ties LargestReadableFile to the process's address-space
 * limit.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <csignal>

#include "platform/failure.h"
#include "support/file_size_limit.h"
#include "platform/real_file_system.h"
#include "platform/whole_text_memory.h"
#include "support/temp_files.h"

namespace quillorn {
namespace {

using testing::TempFolder;

// Returns the permission bits together with the setuid, setgid and sticky bits, so a kept setuid
// bit would show. Returns 0 when stat fails, and stat follows links.
mode_t ModeOf(const QString& path) {
  struct stat info {};
  return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

using testing::FileSizeLimit;

class AtomicWriteTest : public ::testing::Test {
 protected:
  // Hidden entries are listed too, so a temporary file left under a dot name would make the list
  // differ from the expected names.
  QStringList entries() const { return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

  FileSystem& files = RealFileSystem();
  TempFolder folder;
};

TEST_F(AtomicWriteTest, FailedWriteLeavesTheOldOutputAndNoTemporaryFile) {
  const QString out = folder.write("out.txt", "old content");
  {
    // The braces end this limit's lifetime before the old content and the folder are checked.
    FileSizeLimit limit(4);
    try {
      files.writeWholeFile(out, QByteArray(100, 'n'));
      FAIL() << "the write should have failed";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind(), FailureKind::DiskFull);
    }
  }
  // The failed 100-byte write must not have truncated or replaced the old file.
  EXPECT_EQ(TempFolder::read(out), QByteArray("old content"));
  EXPECT_EQ(entries(), QStringList{"out.txt"});
}

TEST_F(AtomicWriteTest, FailedNewOutputLeavesNothing) {
  {
    FileSizeLimit limit(4);
    EXPECT_THROW(files.writeWholeFile(folder.file("new.txt"), QByteArray(100, 'n')), Failure);
  }
  EXPECT_TRUE(entries().isEmpty());
}

// Starting from 04750, only the setuid bit may be dropped, leaving 0750.
TEST_F(AtomicWriteTest, ReplacedOutputKeepsItsPermissionsWithoutSetuid) {
  const QString out = folder.write("out.txt", "old");
  ::chmod(out.toLocal8Bit().constData(), 04750);
  files.writeWholeFile(out, "new");
  EXPECT_EQ(TempFolder::read(out), QByteArray("new"));
  EXPECT_EQ(ModeOf(out), mode_t(0750));
}

TEST_F(AtomicWriteTest, NewOutputGetsTheUsualPermissions) {
  // With umask 022 a new file gets 0666 & ~022 = 0644. The old mask is restored before the check
  // so other tests are not affected.
  const mode_t mask = ::umask(022);
  files.writeWholeFile(folder.file("new.txt"), "x");
  ::umask(mask);
  EXPECT_EQ(ModeOf(folder.file("new.txt")), mode_t(0644));
}

// A mode of 0444 must be honoured even though replacing the file through a new entry would not
// need write access to the file itself.
TEST_F(AtomicWriteTest, WriteProtectedOutputIsRefusedAndUntouched) {
  const QString out = folder.write("out.txt", "keep");
  ::chmod(out.toLocal8Bit().constData(), 0444);
  try {
    files.writeWholeFile(out, "new");
    FAIL() << "a write-protected file was replaced";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::PermissionDenied);
  }
  EXPECT_EQ(TempFolder::read(out), QByteArray("keep"));
  EXPECT_EQ(entries(), QStringList{"out.txt"});
}

TEST_F(AtomicWriteTest, SymbolicLinkIsWrittenThroughToItsTarget) {
  const QString target = folder.write("target.txt", "old");
  const QString link = folder.file("link.txt");
  // The link target is relative, so it resolves next to the link in the same folder.
  ASSERT_EQ(::symlink("target.txt", link.toLocal8Bit().constData()), 0);
  files.writeWholeFile(link, "new");
  // The link itself must survive as a link rather than being replaced by a regular file.
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(TempFolder::read(target), QByteArray("new"));
}

TEST_F(AtomicWriteTest, SpecialOutputsAreRefused) {
  const QString fifo = folder.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  EXPECT_THROW(files.writeWholeFile(fifo, "x"), Failure);
  // The temporary folder's own path is passed here, so a folder as output must also fail.
  EXPECT_THROW(files.writeWholeFile(folder.path(), "x"), Failure);
}

}  // namespace
}  // namespace quillorn

namespace quillorn {
namespace {

// Under an address-space limit (the suite runs once under prlimit --as) the
// largest file the program reads shrinks with the limit; without one, every
// copy of it fits in half the physical memory.
TEST(MemoryLimit, LargestReadableFileFollowsTheAddressSpaceLimit) {
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_AS, &limit), 0);
  // Physical memory in bytes is pages times page size.
  const qint64 physical = qint64(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
  // Without a limit the bound is half of physical memory divided by the bytes each file byte costs
  // in memory. With a limit of 4 GiB, for example, the largest readable file must stay under 1
  // GiB.
  if (limit.rlim_cur == RLIM_INFINITY)
    EXPECT_EQ(LargestReadableFile(), physical / 2 / kWholeTextBytesPerFileByte);
  else
    EXPECT_LT(LargestReadableFile(), qint64(limit.rlim_cur) / 4);
}

}  // namespace
}  // namespace quillorn
