/*
 * Exercises how RealFileSystem writes and reads whole files on Linux: whether a symbolic link
 * owned by another user in a sticky folder is followed, how relative, dotted and linked output
 * paths resolve, what a full disk and an immutable folder do to an in-place write, what a killed
 * write leaves on disk, the modes and visibility of temporary files, paths near PATH_MAX, and
 * kernel files that report size zero. Several tests fork a child that dies by SIGKILL mid-write so
 * the parent can inspect what remains; a commit-step hook or RLIMIT_FSIZE picks the moment.
 * KindOfFailedWrite turns a failed write into its FailureKind so each case compares one value.
 */
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <climits>
#include <csignal>

#include "platform/commit_steps.h"
#include "platform/failure.h"
#include "platform/real_file_system.h"
#include "platform/temporary_file.h"
#include "support/temp_files.h"
#include "tmpfs_mount.h"

namespace quillorn {
namespace {

using testing::TempFolder;
using testing::TmpfsMount;

// Owner given to folders and links that are not the test's own; the cases treat uid 0 as the
// test's own user, so the chown and lchown calls here need a privileged run.
constexpr uid_t kNobody = 65534;

QByteArray Native(const QString& path) { return path.toLocal8Bit(); }

// Hidden and system names are included, but not . and .., so a leftover hidden temporary file
// would show up in the comparisons.
QStringList EntriesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Runs a write the caller expects to fail and returns the kind of the Failure it threw. A write
// that succeeds is recorded as a test failure and returns InvalidArgument, which no caller here
// expects, so the caller's comparison fails as well. Exceptions other than Failure pass through to
// gtest.
FailureKind KindOfFailedWrite(const QString& path, const QByteArray& bytes) {
  try {
    RealFileSystem().writeWholeFile(path, bytes);
  } catch (const Failure& failure) {
    return failure.kind();
  }
  ADD_FAILURE() << "the write to " << path.toStdString() << " did not fail";
  return FailureKind::InvalidArgument;
}

// Another user's link in a shared sticky folder (/tmp, a team's drop folder)
// must not steer a write elsewhere; links the kernel would follow are.
struct PlantedLink {
  const char* what;
  // 01777 makes the shared folder world-writable with the sticky bit; 0777 leaves the sticky bit
  // off.
  mode_t folderMode;
  uid_t folderOwner;
  uid_t linkOwner;
  // The link points at a name that does not exist, so a followed write would create the victim.
  bool dangling;
  // Whether the write must go through the link to the victim; otherwise it must fail with
  // LinkNotFollowed.
  bool followed;
};

class PlantedLinkTest : public ::testing::TestWithParam<PlantedLink> {
 protected:
  TempFolder folder;
};

TEST_P(PlantedLinkTest, LinkIsWrittenThroughOnlyWhereTheKernelWouldFollowIt) {
  const PlantedLink& c = GetParam();
  const QString shared = folder.file("shared");
  // Created 0700 and then chmod'ed, because mkdir's mode is cut by the umask while chmod sets the
  // sticky bit exactly.
  ASSERT_EQ(::mkdir(Native(shared).constData(), 0700), 0);
  ASSERT_EQ(::chmod(Native(shared).constData(), c.folderMode), 0);
  ASSERT_EQ(::chown(Native(shared).constData(), c.folderOwner, c.folderOwner), 0);
  const QString victim = c.dangling ? folder.file("victim") : folder.write("victim", "profile");
  const QString link = shared + "/report.txt";
  ASSERT_EQ(::symlink(Native(victim).constData(), Native(link).constData()), 0);
  // lchown changes the owner of the link itself, not of its target.
  ASSERT_EQ(::lchown(Native(link).constData(), c.linkOwner, c.linkOwner), 0);

  if (c.followed) {
    RealFileSystem().writeWholeFile(link, "new");
    EXPECT_EQ(TempFolder::read(victim), QByteArray("new"));
  } else {
    EXPECT_EQ(KindOfFailedWrite(link, "new"), FailureKind::LinkNotFollowed);
    // A refused write must neither create a dangling victim nor remove an existing one.
    EXPECT_EQ(QFileInfo::exists(victim), !c.dangling);
    if (!c.dangling) {
      EXPECT_EQ(TempFolder::read(victim), QByteArray("profile"));
    }
  }
  // The write must not have replaced the link with a regular file.
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), victim) << "the link itself was changed";
  // No temporary file may be left in the shared folder.
  EXPECT_EQ(EntriesOf(shared), QStringList{"report.txt"});
}

// The cases follow the kernel's protected_symlinks rule: in a sticky folder a link is followed
// only if its owner is the writer (uid 0 here) or the folder's owner; in a folder that is not
// sticky any link is followed, dangling or not. The last argument names each instance by its what.
INSTANTIATE_TEST_SUITE_P(
    Links, PlantedLinkTest,
    ::testing::Values(
        PlantedLink{"OtherUsersLinkInASharedFolder", 01777, 0, kNobody, false, false},
        PlantedLink{"OtherUsersDanglingLinkInASharedFolder", 01777, 0, kNobody, true, false},
        PlantedLink{"OwnLinkInASharedFolder", 01777, 0, 0, false, true},
        PlantedLink{"LinkOfTheSharedFoldersOwner", 01777, kNobody, kNobody, false, true},
        PlantedLink{"OtherUsersLinkInAFolderThatIsNotSticky", 0777, 0, kNobody, false, true},
        PlantedLink{"OtherUsersDanglingLinkInAFolderThatIsNotSticky", 0777, 0, kNobody, true, true}),
    [](const ::testing::TestParamInfo<PlantedLink>& info) { return info.param.what; });

TEST(PlantedLinkChain, RuleHoldsForEveryLinkOnTheWay) {
  TempFolder folder;
  const QString shared = folder.file("shared");
  ASSERT_EQ(::mkdir(Native(shared).constData(), 0700), 0);
  ASSERT_EQ(::chmod(Native(shared).constData(), 01777), 0);
  const QString victim = folder.write("victim", "profile");
  const QString planted = shared + "/planted";
  ASSERT_EQ(::symlink(Native(victim).constData(), Native(planted).constData()), 0);
  ASSERT_EQ(::lchown(Native(planted).constData(), kNobody, kNobody), 0);
  const QString own = folder.file("own.txt");
  // own.txt is the test's own link outside the shared folder, but it leads through planted, so the
  // write must still be refused and the victim kept.
  ASSERT_EQ(::symlink(Native(planted).constData(), Native(own).constData()), 0);

  EXPECT_EQ(KindOfFailedWrite(own, "new"), FailureKind::LinkNotFollowed);
  EXPECT_EQ(TempFolder::read(victim), QByteArray("profile"));
}

// A planted link anywhere on the way, not only at the end, is held to the
// rule: the kernel's own guard may be off (fs.protected_symlinks = 0).
TEST(PlantedLinkChain, RuleHoldsForALinkInTheFolderPart) {
  TempFolder folder;
  const QString shared = folder.file("shared");
  ASSERT_EQ(::mkdir(Native(shared).constData(), 0700), 0);
  ASSERT_EQ(::chmod(Native(shared).constData(), 01777), 0);
  ASSERT_EQ(::mkdir(Native(folder.file("home")).constData(), 0700), 0);
  const QString victim = folder.write("home/profile", "profile");
  const QString planted = shared + "/out";
  // The planted link points at a folder, so in each path below it sits in the folder part rather
  // than at the end.
  ASSERT_EQ(::symlink(Native(folder.file("home")).constData(), Native(planted).constData()), 0);
  ASSERT_EQ(::lchown(Native(planted).constData(), kNobody, kNobody), 0);

  // The dotted form passes through the planted link before its .. step, and must be refused the
  // same way.
  for (const QString& path : {planted + "/profile", planted + "/new.txt", shared + "/./out/../out/profile"})
    EXPECT_EQ(KindOfFailedWrite(path, "new"), FailureKind::LinkNotFollowed) << path.toStdString();
  EXPECT_EQ(TempFolder::read(victim), QByteArray("profile"));
  // No new.txt appeared in home, so nothing was created through the link.
  EXPECT_EQ(EntriesOf(folder.file("home")), QStringList{"profile"});
}

TEST(OutputPathForms, RelativeDottedAndLinkedPathsReachTheirFile) {
  TempFolder folder;
  ASSERT_EQ(::mkdir(Native(folder.file("a")).constData(), 0700), 0);
  ASSERT_EQ(::mkdir(Native(folder.file("b")).constData(), 0700), 0);
  // The relative target resolves from a's own folder, so a/to_b names b.
  ASSERT_EQ(::symlink("../b", Native(folder.file("a/to_b")).constData()), 0);
  const QString cwd = QDir::currentPath();
  // The relative cases resolve against the current folder, which is moved into the temp folder and
  // restored at the end.
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  const std::pair<const char*, const char*> cases[] = {
      {"out1.txt", "out1.txt"},
      {"./a/../b/out2.txt", "b/out2.txt"},
      {"a/to_b/out3.txt", "b/out3.txt"},
      {"a//to_b/./out4.txt", "b/out4.txt"},
  };
  for (const auto& [path, file] : cases) {
    // Each output's content is its own path, so a file reached through the wrong path would show
    // the wrong content.
    RealFileSystem().writeWholeFile(QString::fromLatin1(path), path);
    EXPECT_EQ(TempFolder::read(folder.file(file)), QByteArray(path));
  }
  // A trailing slash names a folder, which cannot be written as a file.
  EXPECT_EQ(KindOfFailedWrite("a/", "x"), FailureKind::PathFileAccessError);
  EXPECT_EQ(KindOfFailedWrite("missing/out.txt", "x"), FailureKind::PathNotFound);
  // A regular file used as a folder reports the same kind as a missing folder.
  EXPECT_EQ(KindOfFailedWrite("out1.txt/x", "x"), FailureKind::PathNotFound);
  QDir::setCurrent(cwd);
}

// Sets or clears the immutable flag: an immutable folder takes no new file,
// also from root, while the files in it stay writable.
bool SetImmutable(const QString& folder, bool immutable) {
  const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  // The flags are read first and only the immutable bit is changed, so other flags are kept; a
  // failed read skips the set.
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

// Each test gets a 64 KiB tmpfs holding a folder with a 27 KiB out.txt; the folder is made
// immutable, so no temporary file can be created beside the output and the write has to go in
// place.
class InPlaceWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(disk.isMounted());
    ASSERT_EQ(::mkdir(Native(folder).constData(), 0755), 0);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(old_content), old_content.size());
    file.close();
    ASSERT_TRUE(SetImmutable(folder, true));
  }
  // TearDown runs before the members are destroyed, so the mount still exists when the flag is
  // cleared; an immutable folder could not be emptied.
  void TearDown() override { SetImmutable(folder, false); }

  // Declared before folder and out, which are built from it; members initialize in declaration
  // order.
  TmpfsMount disk{"64k"};
  const QString folder = disk.file("locked");
  const QString out = folder + "/out.txt";
  const QByteArray old_content = QByteArray(27 * 1024, 'o');
};

TEST_F(InPlaceWriteTest, FullDiskRefusesTheWriteAndLeavesTheOldContentWhole) {
  // 80 KiB cannot fit in the 64 KiB disk at all, and the failed write must leave the 27 KiB
  // already there unchanged.
  EXPECT_EQ(KindOfFailedWrite(out, QByteArray(80 * 1024, 'n')), FailureKind::DiskFull);
  EXPECT_EQ(TempFolder::read(out), old_content);
}

TEST_F(InPlaceWriteTest, ContentThatFitsIsWrittenInPlace) {
  // 30 KiB grows the file past the old 27 KiB; "short" then shrinks it, so the file must also be
  // cut to the new length.
  for (const QByteArray& content : {QByteArray(30 * 1024, 'n'), QByteArray("short")}) {
    RealFileSystem().writeWholeFile(out, content);
    EXPECT_EQ(TempFolder::read(out), content);
  }
  EXPECT_EQ(EntriesOf(folder), QStringList{"out.txt"});
}

// Killed in the middle of writing over the old content, a run leaves the
// old content whole in the trash of the output's disk, with a record that
// puts it back; and a signal that is caught lets the write finish.
void KillMidWrite(CommitStep step) {
  // Called at each commit step; only the start of the in-place write kills the process, with
  // SIGKILL so no handler or destructor runs.
  if (step == CommitStep::InPlaceWriteBegun) ::kill(::getpid(), SIGKILL);
}

TEST_F(InPlaceWriteTest, AKillMidWriteLeavesTheOldContentRestorableFromTheTrash) {
  // The write runs in a forked child so its SIGKILL does not end the test process; if the write
  // never reaches the step, the child exits normally and the WIFSIGNALED check fails.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetCommitStepHook(KillMidWrite);
    try {
      RealFileSystem().writeWholeFile(out, QByteArray(20 * 1024, 'n'));
    } catch (...) {
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  // The old content must already be changed, showing the kill came after overwriting began.
  EXPECT_NE(TempFolder::read(out), old_content) << "the write was not begun";
  // The trash is .Trash-0 at the top of the mount, as the test runs as uid 0, and the trashinfo
  // Path is relative to that top.
  EXPECT_EQ(TempFolder::read(disk.file(".Trash-0/files/out.txt")), old_content);
  EXPECT_TRUE(TempFolder::read(disk.file(".Trash-0/info/out.txt.trashinfo")).contains("Path=locked/out.txt"));
}

TEST(TemporaryFileTest, IsOpenToItsOwnerOnlyWhileItIsWritten) {
  TempFolder folder;
  // With umask 0 the mode seen is the one the file was created with, not one cut down by a mask;
  // the old mask is restored after both kinds.
  const mode_t mask = ::umask(0);
  for (const TemporaryKind kind : {TemporaryKind::UnnamedWherePossible, TemporaryKind::Named}) {
    // O_PATH gives a folder handle used only as the base for creating and discarding in it.
    const UniqueFd dir(::open(Native(folder.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    TemporaryFile temporary = CreateTemporaryFile(dir.get(), "out.txt", kind);
    ASSERT_TRUE(temporary.fd.valid());
    struct stat info {};
    ASSERT_EQ(::fstat(temporary.fd.get(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode_t(0600));
    // Without a name no other process can open it at all.
    EXPECT_EQ(EntriesOf(folder.path()).size(), kind == TemporaryKind::Named ? 1 : 0);
    DiscardTemporaryFile(temporary, dir.get());
  }
  ::umask(mask);
  EXPECT_TRUE(EntriesOf(folder.path()).isEmpty());
}

TEST(TemporaryFileTest, NewOutputEndsWithTheUsualMode) {
  TempFolder folder;
  // With umask 0 the new output ends at 0666, so the 0600 of its temporary file is not carried
  // into the result.
  const mode_t mask = ::umask(0);
  RealFileSystem().writeWholeFile(folder.file("new.txt"), "x");
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat(Native(folder.file("new.txt")).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, mode_t(0666));
}

// A process killed in the middle of a write (here by its file size limit,
// turned into SIGKILL) leaves no half-written temporary file behind.
void KillHandler(int) { ::kill(::getpid(), SIGKILL); }

TEST(KilledWriteTest, LeavesNoTemporaryFile) {
  // Runs once without an output and once over an old out.txt, which must keep its content.
  for (const bool existing : {false, true}) {
    TempFolder folder;
    if (existing) folder.write("out.txt", "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A 4096-byte size limit makes the 100000-byte write raise SIGXFSZ; the handler turns it
      // into SIGKILL, so the child dies without any cleanup code running.
      const rlimit limit{4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      std::signal(SIGXFSZ, KillHandler);
      try {
        RealFileSystem().writeWholeFile(folder.file("out.txt"), QByteArray(100000, 'n'));
      } catch (...) {
      }
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the write was not killed";
    EXPECT_EQ(EntriesOf(folder.path()), existing ? QStringList{"out.txt"} : QStringList{});
    if (existing) {
      EXPECT_EQ(TempFolder::read(folder.file("out.txt")), QByteArray("old"));
    }
  }
}

// Only the output's own name counts against the path limit, not the longer
// name of its temporary file.
TEST(LongPathTest, OutputThatFitsThePathLimitIsWrittenAndReplaced) {
  TempFolder folder;
  // A name of 150 bytes, which a hidden temporary name would repeat.
  const qsizetype folder_length = PATH_MAX - 7 - 150;
  QByteArray path = Native(folder.path());
  // Adds 200-byte folders until folder_length is reached. With 203 or more bytes left, a full name
  // (201 with its slash) still leaves at least 2, so the last name, of left - 1 bytes, is never
  // empty. With 250 left: 201 go in, 49 remain, and a 48-byte name finishes it.
  while (path.size() < folder_length) {
    const qsizetype left = folder_length - path.size();
    path += '/' + QByteArray(left >= 203 ? 200 : left - 1, 'd');
    ASSERT_EQ(::mkdir(path.constData(), 0700), 0);
  }
  const QByteArray out = path + '/' + QByteArray(150, 'n');
  // The output's own path is just under PATH_MAX, leaving too little room for a longer temporary
  // name in the same folder.
  ASSERT_EQ(out.size(), PATH_MAX - 6);
  // The first write creates the file, the second replaces it.
  for (const QByteArray& content : {QByteArray("first"), QByteArray("second")}) {
    RealFileSystem().writeWholeFile(QString::fromLocal8Bit(out), content);
    EXPECT_EQ(TempFolder::read(QString::fromLocal8Bit(out)), content);
  }
}

TEST(KernelFileTest, FilesThatReportNoSizeAreReadToTheirEnd) {
  for (const char* path : {"/proc/self/status", "/proc/self/mountinfo"}) {
    struct stat info {};
    ASSERT_EQ(::stat(path, &info), 0);
    // Files under /proc report size 0 yet have content, so reading must go on to end of file
    // instead of stopping at the stated size; this assertion makes sure the case is really met.
    ASSERT_EQ(info.st_size, 0) << path;
    const QByteArray bytes = RealFileSystem().readWholeFile(QString::fromLatin1(path));
    EXPECT_FALSE(bytes.isEmpty()) << path;
    EXPECT_TRUE(bytes.endsWith('\n')) << path;
  }
  EXPECT_TRUE(RealFileSystem().readWholeFile("/proc/self/status").startsWith("Name:"));
}

TEST(KernelFileTest, EmptyRegularFileStillReadsEmpty) {
  TempFolder folder;
  // A real empty file must still read as empty.
  EXPECT_TRUE(RealFileSystem().readWholeFile(folder.write("empty", "")).isEmpty());
}

}  // namespace
}  // namespace quillorn
