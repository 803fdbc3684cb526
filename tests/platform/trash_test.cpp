/*
 * Tests how replacing an output keeps its old version in a trash folder: the file under files/ and
 * a .trashinfo record under info/. The TrashTest fixture points the home trash at a temporary
 * folder, writeWholeFile or WriteFileAtomically replaces the output, and each test then inspects
 * the trash, the record's path through RecordedPath, and the output's inode and times. The cases
 * cover repeated and long names, names that are not UTF-8, links, identical content, no usable
 * trash, a process killed mid-record, and outputs on a separate tmpfs mount with its own trash.
 */
#include "platform/trash.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <functional>

#include "platform/atomic_write.h"
#include "platform/failure.h"
#include "platform/real_file_system.h"
#include "support/temp_files.h"
#include "tmpfs_mount.h"
#include "trash_fixture.h"

namespace quillorn {
namespace {

using testing::TempFolder;
using testing::TmpfsMount;
using testing::TrashTest;
using testing::EntriesOf;
using testing::RecordedPath;
using testing::CanonicalPath;
using testing::Native;

TEST_F(TrashTest, ReplacedOutputGoesToTheTrashWithARecordThatRestoresIt) {
  const QString out = folder.write("report.txt", "old");
  struct stat old_file {};
  // The old inode is kept so the trashed file can be shown to be the same file, moved rather than
  // copied.
  ASSERT_EQ(::stat(Native(out).constData(), &old_file), 0);
  files.writeWholeFile(out, "new");

  EXPECT_EQ(TempFolder::read(out), QByteArray("new"));
  EXPECT_EQ(TempFolder::read(trashed("report.txt")), QByteArray("old"));
  struct stat in_trash {};
  ASSERT_EQ(::stat(Native(trashed("report.txt")).constData(), &in_trash), 0);
  EXPECT_EQ(in_trash.st_ino, old_file.st_ino) << "the old file was copied, not moved";
  const QByteArray original = RecordedPath(record("report.txt"));
  // The record must name the output's canonical path, which the rename below uses to restore it.
  EXPECT_EQ(original, CanonicalPath(out));
  EXPECT_EQ(EntriesOf(folder.path()), QStringList{"report.txt"});

  // Restoring as a file manager does puts the old content back.
  ASSERT_EQ(::rename(Native(trashed("report.txt")).constData(), original.constData()), 0);
  EXPECT_EQ(TempFolder::read(out), QByteArray("old"));
}

// The second replacement finds report.txt taken in the trash, so the earlier version goes in as
// report.txt.2 with its own record.
TEST_F(TrashTest, EachReplacementKeepsItsOwnTrashedCopy) {
  const QString out = folder.write("report.txt", "first");
  files.writeWholeFile(out, "second");
  files.writeWholeFile(out, "third");

  EXPECT_EQ(trashedNames(), QStringList({"report.txt", "report.txt.2"}));
  EXPECT_EQ(TempFolder::read(trashed("report.txt")), QByteArray("first"));
  EXPECT_EQ(TempFolder::read(trashed("report.txt.2")), QByteArray("second"));
  EXPECT_EQ(RecordedPath(record("report.txt.2")), CanonicalPath(out));
}

// Fifteen replacements leave fifteen copies holding 0 to 14; their trash names are not checked,
// only that contents and records cover every run.
TEST_F(TrashTest, ManyCopiesOfOneNameAllFindAPlace) {
  const QString out = folder.write("report.txt", "0");
  for (int run = 1; run <= 15; ++run) files.writeWholeFile(out, QByteArray::number(run));

  const QStringList names = trashedNames();
  ASSERT_EQ(names.size(), 15);
  QStringList contents;
  for (const QString& name : names) {
    contents.append(QString::fromLatin1(TempFolder::read(trashed(name))));
    EXPECT_EQ(RecordedPath(record(name)), CanonicalPath(out)) << name.toStdString();
  }
  // Both lists are sorted as strings, so the order of the trash names does not matter.
  contents.sort();
  QStringList expected;
  for (int run = 0; run < 15; ++run) expected.append(QString::number(run));
  expected.sort();
  EXPECT_EQ(contents, expected);
}

TEST_F(TrashTest, NameThatIsNotUtf8IsRecordedPercentEncoded) {
  const QByteArray name = "bad\xff\xfe name.txt";
  const QByteArray out = Native(folder.path()) + '/' + name;
  // The file is made with the raw bytes and reached through PathFromNative, since its name is not
  // valid UTF-8.
  ASSERT_EQ(::close(::open(out.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644)), 0);
  files.writeWholeFile(PathFromNative(out), "new");

  const QByteArray record = Native(data_home.path()) + "/Trash/info/" + name + ".trashinfo";
  ASSERT_EQ(::access(record.constData(), F_OK), 0);
  const QString readable_copy = data_home.file("record");
  // The record's own name holds the same raw bytes, so it is hard-linked to a plain name that
  // TempFolder::read can open.
  ASSERT_EQ(::link(record.constData(), Native(readable_copy).constData()), 0);
  // The non-UTF-8 bytes and the space must appear percent-encoded in the record.
  EXPECT_TRUE(TempFolder::read(readable_copy).contains("/bad%FF%FE%20name.txt\n"));
  EXPECT_EQ(RecordedPath(readable_copy), CanonicalPath(folder.path()) + '/' + name);
  // Qt cannot remove names that are not UTF-8 with the folders.
  ::unlink(out.constData());
  ::unlink(record.constData());
  ::unlink((Native(data_home.path()) + "/Trash/files/" + name).constData());
}

// A long name is shortened in the trash, never in the middle of a
// character: every cut of the name still reads as UTF-8.
TEST_F(TrashTest, ALongNameIsShortenedBetweenCharacters) {
  // With 0, 1 or 2 leading "a"s, 200 bytes from the start end on a character boundary, inside a
  // two-byte character, and on a boundary again, so a shortened name must come out at 199 or 200
  // bytes.
  for (const int lead : {0, 1, 2}) {
    SCOPED_TRACE(lead);
    // "é" is two bytes; the leading "a"s move where the 200-byte cut falls.
    const QString name = QString(lead, u'a') + QString(120, QChar(0xE9)) + ".txt";
    const QString out = folder.file(name);
    {
      QFile file(out);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("old");
    }
    files.writeWholeFile(out, "new");
    const QStringList trashed = trashedNames();
    ASSERT_EQ(trashed.size(), 1);
    const QByteArray stored = trashed.first().toUtf8();
    EXPECT_LE(stored.size(), 200);
    EXPECT_GE(stored.size(), 199);
    // Decoding and re-encoding must give the same bytes and no replacement character, which a cut
    // inside a character would break.
    EXPECT_TRUE(QString::fromUtf8(stored).toUtf8() == stored && !trashed.first().contains(QChar(0xFFFD)))
        << stored.toStdString();
    // Clearing the trash and the output gives each lead an empty trash.
    QDir(data_home.file("Trash")).removeRecursively();
    QFile::remove(out);
  }
}

// The link stays a link and its target gets the new text; the old version is trashed under the
// target's name with the target's canonical path.
TEST_F(TrashTest, LinkedOutputTrashesTheTargetsOldContentUnderTheTargetsPath) {
  const QString target = folder.write("target.txt", "old");
  const QString link = folder.file("link.txt");
  ASSERT_EQ(::symlink("target.txt", Native(link).constData()), 0);
  files.writeWholeFile(link, "new");

  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(TempFolder::read(target), QByteArray("new"));
  EXPECT_EQ(TempFolder::read(trashed("target.txt")), QByteArray("old"));
  EXPECT_EQ(RecordedPath(record("target.txt")), CanonicalPath(target));
}

TEST_F(TrashTest, IdenticalOutputIsNotTouchedAtAll) {
  const QString out = folder.write("same.txt", "same text");
  // Backdating makes any rewrite visible; unchanged inode, modification time and change time to
  // the nanosecond show the file was neither rewritten, renamed nor changed in mode.
  const timespec long_ago[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, Native(out).constData(), long_ago, 0), 0);
  struct stat before {};
  ASSERT_EQ(::stat(Native(out).constData(), &before), 0);

  files.writeWholeFile(out, "same text");

  struct stat after {};
  ASSERT_EQ(::stat(Native(out).constData(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_ctim.tv_sec, before.st_ctim.tv_sec);
  EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
  EXPECT_TRUE(trashedNames().isEmpty());
}

TEST_F(TrashTest, OutputThatDiffersOnlyInItsLastByteOrLengthIsReplaced) {
  // Changing only the last byte or adding one must still replace, so each iteration trashes one
  // copy and two remain.
  for (const QByteArray& content : {QByteArray("same texT"), QByteArray("same text!")}) {
    const QString out = folder.write("same.txt", "same text");
    files.writeWholeFile(out, content);
    EXPECT_EQ(TempFolder::read(out), content);
  }
  EXPECT_EQ(trashedNames().size(), 2);
}

// Where no trash can keep the old version, the output is not replaced
// unless the rule says so; a mount's own trash is only for other mounts
// than the home trash's, so none is made at the top of this one.
TEST_F(TrashTest, WithoutAnyTrashTheOutputIsReplacedOnlyWhereTheRuleAllows) {
  const QString blocked = data_home.write("blocked", "");
  // The home trash now lies below a regular file, so it cannot be made, which gives the "Not a
  // directory" in the message.
  qputenv("XDG_DATA_HOME", Native(blocked + "/data"));
  // Noted before the writes so the end can show no trash was made at the root.
  const bool root_trash_before = QFileInfo::exists("/.Trash-" + QString::number(::geteuid()));
  const QString out = folder.write("report.txt", "old");

  try {
    // KeepOrRefuse must throw OldVersionNotKept, leaving the old text and no temporary.
    WriteFileAtomically(Native(out), "new", std::nullopt, OldVersionRule::KeepOrRefuse);
    ADD_FAILURE() << "replaced without keeping the old version";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::OldVersionNotKept);
    EXPECT_EQ(failure.description(),
              "Not replaced: its old version could not be kept: no trash folder can be used: "
              "Not a directory");
  }
  EXPECT_EQ(TempFolder::read(out), QByteArray("old"));
  EXPECT_EQ(EntriesOf(folder.path()), QStringList{"report.txt"});

  // ReplaceAnyway writes the new text even though the old version cannot be kept.
  WriteFileAtomically(Native(out), "new", std::nullopt, OldVersionRule::ReplaceAnyway);
  EXPECT_EQ(TempFolder::read(out), QByteArray("new"));
  EXPECT_EQ(EntriesOf(folder.path()), QStringList{"report.txt"});
  EXPECT_EQ(QFileInfo::exists("/.Trash-" + QString::number(::geteuid())), root_trash_before);
}

TEST_F(TrashTest, NewOutputPutsNothingInTheTrash) {
  files.writeWholeFile(folder.file("new.txt"), "new");
  EXPECT_TRUE(trashedNames().isEmpty());
}

// A process killed while it writes a record (here by a file size limit
// below the record's length, turned into SIGKILL) leaves no empty or cut
// record: a record appears only whole. The old output is then still in
// its place, as nothing was swapped yet.
void KillOnSizeLimit(int) { ::kill(::getpid(), SIGKILL); }

TEST_F(TrashTest, AProcessKilledWhileWritingARecordLeavesNoPartOfIt) {
  const QString out = folder.write("out.txt", "old");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Caps file size at 40 bytes and turns SIGXFSZ into SIGKILL, so writing a record longer than
    // that kills the child mid-write.
    const rlimit limit{40, 40};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, KillOnSizeLimit);
    RealFileSystem().writeWholeFile(out, "new");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Only death by SIGKILL shows the limit was hit during the write.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  EXPECT_EQ(TempFolder::read(out), QByteArray("old"));
  // Neither a record nor a trashed file may remain, not even an empty one.
  EXPECT_TRUE(EntriesOf(data_home.file("Trash/info")).isEmpty());
  EXPECT_TRUE(trashedNames().isEmpty());
  EXPECT_EQ(EntriesOf(folder.path()), QStringList{"out.txt"});
}

// An output on another mount than the home trash goes to that mount's own
// trash folder, as far as one may be used or made there, and is otherwise
// copied into the home trash.
struct MountTrash {
  const char* what;
  // Runs on the fresh mount's top before the output is made, to set up the trash state the case
  // needs.
  std::function<void(const QString& top)> prepare;
  const char* trash;  // relative to the mount's top; nullptr: the home trash
};

// Joins the home-trash fixture with one MountTrash case per instance.
class MountTrashTest : public TrashTest, public ::testing::WithParamInterface<MountTrash> {};

TEST_P(MountTrashTest, OldOutputGoesToTheMountsTrashWhereOneIsAllowed) {
  // The tmpfs is a device apart from data_home, so the old version cannot simply be renamed into
  // the home trash.
  TmpfsMount disk;
  ASSERT_TRUE(disk.isMounted());
  GetParam().prepare(disk.path());
  ASSERT_EQ(::mkdir(Native(disk.file("out")).constData(), 0755), 0);
  const QString out = disk.file("out/report.txt");
  {
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
  }
  // Kept so the cases with no mount trash can show nothing was added at the top.
  const QStringList before = EntriesOf(disk.path());

  files.writeWholeFile(out, "new");

  EXPECT_EQ(TempFolder::read(out), QByteArray("new"));
  if (const char* trash = GetParam().trash) {
    EXPECT_TRUE(trashedNames().isEmpty()) << "the home trash is on another device";
    // As the tests run as root, the per-user trash names end in 0.
    const QString top = disk.path() + '/' + trash;
    EXPECT_EQ(TempFolder::read(top + "/files/report.txt"), QByteArray("old"));
    // Relative to the mount's top, as a mount's own trash records it.
    EXPECT_EQ(RecordedPath(top + "/info/report.txt.trashinfo"), QByteArray("out/report.txt"));
    struct stat info {};
    // lstat, not stat, so a trash folder that is a link would not pass the mode check.
    ASSERT_EQ(::lstat(Native(top).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode_t(0700));
  } else {
    // When no mount trash can be used, the mount's top is left as it was and the old version is
    // copied into the home trash under its full path.
    EXPECT_EQ(EntriesOf(disk.path()), before) << "no trash can be made on the mount";
    EXPECT_EQ(TempFolder::read(trashed("report.txt")), QByteArray("old"));
    EXPECT_EQ(RecordedPath(record("report.txt")), CanonicalPath(out));
  }
  // In every case the output folder ends with only the output, no temporary.
  EXPECT_EQ(EntriesOf(disk.file("out")), QStringList{"report.txt"});
}

// A missing trash gives .Trash-0; a sticky world-writable .Trash gives .Trash/0; a .Trash that is
// not sticky or is a link is passed over for .Trash-0; a .Trash-0 that is a link or a regular file
// sends the old version home.
INSTANTIATE_TEST_SUITE_P(
    Mounts, MountTrashTest,
    ::testing::Values(
        MountTrash{"NoTrashYet", [](const QString&) {}, ".Trash-0"},
        MountTrash{"StickySharedTrash",
                   [](const QString& top) {
                     ::mkdir(Native(top + "/.Trash").constData(), 0700);
                     ::chmod(Native(top + "/.Trash").constData(), 01777);
                   },
                   ".Trash/0"},
        MountTrash{"SharedTrashThatIsNotSticky",
                   [](const QString& top) {
                     ::mkdir(Native(top + "/.Trash").constData(), 0700);
                     ::chmod(Native(top + "/.Trash").constData(), 0777);
                   },
                   ".Trash-0"},
        MountTrash{"SharedTrashThatIsALink",
                   [](const QString& top) {
                     ::mkdir(Native(top + "/sticky").constData(), 0700);
                     ::chmod(Native(top + "/sticky").constData(), 01777);
                     ::symlink("sticky", Native(top + "/.Trash").constData());
                   },
                   ".Trash-0"},
        MountTrash{"OwnTrashThatIsALink",
                   [](const QString& top) {
                     ::mkdir(Native(top + "/elsewhere").constData(), 0700);
                     ::symlink("elsewhere", Native(top + "/.Trash-0").constData());
                   },
                   nullptr},
        MountTrash{"NoTrashCanBeMade",
                   [](const QString& top) {
                     // An empty regular file named .Trash-0 keeps that folder from being made.
                     QFile file(top + "/.Trash-0");
                     file.open(QIODevice::WriteOnly);
                   },
                   nullptr}),
    [](const ::testing::TestParamInfo<MountTrash>& info) { return info.param.what; });

}  // namespace
}  // namespace quillorn
