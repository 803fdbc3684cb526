#include "platform/old_version.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <memory>

#include "platform/atomic_write.h"
#include "platform/commit_steps.h"
#include "platform/failure.h"
#include "platform/temporary_file.h"
#include "other_mounts.h"
#include "tmpfs_mount.h"
#include "trash_fixture.h"

namespace quillorn {
namespace {

using testing::BindfsMount;
using testing::BindMount;
using testing::CanonicalPath;
using testing::EntriesOf;
using testing::Native;
using testing::RecordedPath;
using testing::TempFolder;
using testing::TmpfsMount;
using testing::TrashTest;

constexpr uid_t kOtherUser = 65534;

bool MakeFolder(const QString& path, mode_t mode = 0755) {
  return ::mkdir(Native(path).constData(), mode) == 0 && ::chmod(Native(path).constData(), mode) == 0;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Where an output lives for one case, and the mounts that make it so.
struct Place {
  QString output;      // an existing file holding "old"
  QString mountTrash;  // the trash folder expected to keep it; empty: the home trash
  QString mountTop;    // what a mount trash's record is relative to
  QString untouched;   // a planted folder that must stay empty; may be empty
  std::vector<std::shared_ptr<void>> holders;
};

struct PlaceCase {
  const char* what;
  std::function<std::optional<Place>(const TempFolder& scratch)> make;
};

// The output in out/report.txt below top.
std::optional<Place> OutputBelow(const QString& top, Place place) {
  if (!MakeFolder(top + "/out") || !WriteFile(top + "/out/report.txt", "old")) return std::nullopt;
  place.output = top + "/out/report.txt";
  place.mountTop = top;
  return place;
}

template <class Mount, class... Args>
std::shared_ptr<Mount> Mounted(Args&&... args) {
  auto mount = std::make_shared<Mount>(std::forward<Args>(args)...);
  return mount->isMounted() ? mount : nullptr;
}

std::optional<Place> BindMountOfTheHomesDisk(const TempFolder& scratch) {
  auto bind = Mounted<BindMount>(scratch.path());
  if (!bind) return std::nullopt;
  return OutputBelow(bind->path(), Place{{}, bind->path() + "/.Trash-0", {}, {}, {bind}});
}

// A mount's trash above a bind point belongs to another mount: nothing can
// be moved or linked into it from below the bind point.
std::optional<Place> TrashAboveTheBindPoint(const TempFolder&) {
  auto disk = Mounted<TmpfsMount>("1m");
  if (!disk || !MakeFolder(disk->file(".Trash-0")) || !MakeFolder(disk->file("inner"))) return std::nullopt;
  auto bind = Mounted<BindMount>(disk->file("inner"));
  if (!bind) return std::nullopt;
  return OutputBelow(bind->path(),
                     Place{{}, bind->path() + "/.Trash-0", {}, disk->file(".Trash-0"), {disk, bind}});
}

std::optional<Place> FuseMount(const TempFolder& scratch) {
  auto fuse = Mounted<BindfsMount>(scratch.path());
  if (!fuse) return std::nullopt;
  return OutputBelow(fuse->path(), Place{{}, fuse->path() + "/.Trash-0", {}, {}, {fuse}});
}

// No inode left for a trash record on the output's disk: one is left for
// the new content only.
std::optional<Place> DiskWithoutInodes(const TempFolder&) {
  auto disk = Mounted<TmpfsMount>("1m", "nr_inodes=64");
  if (!disk) return std::nullopt;
  for (const char* folder : {"/.Trash-0", "/.Trash-0/files", "/.Trash-0/info"})
    if (!MakeFolder(disk->path() + folder, 0700)) return std::nullopt;
  std::optional<Place> place = OutputBelow(disk->path(), Place{{}, {}, {}, {}, {disk}});
  if (!place) return std::nullopt;
  int filled = 0;
  while (WriteFile(disk->file("fill" + QString::number(filled)), "")) ++filled;
  QFile::remove(disk->file("fill" + QString::number(filled - 1)));
  return place;
}

// A shared disk like /tmp where another user planted the trash folder
// this user would make.
std::optional<Place> PlantedTrash(const std::function<bool(const QString& top)>& plant,
                                  const QString& untouched_below_top) {
  auto disk = Mounted<TmpfsMount>("1m", "mode=1777");
  if (!disk || !plant(disk->path())) return std::nullopt;
  const QString untouched = untouched_below_top.isEmpty() ? QString() : disk->file(untouched_below_top);
  return OutputBelow(disk->path(), Place{{}, {}, {}, untouched, {disk}});
}

bool PlantFile(const QString& top) {
  return WriteFile(top + "/.Trash-0", "") && ::chown(Native(top + "/.Trash-0").constData(), kOtherUser, kOtherUser) == 0;
}

bool PlantOpenFolder(const QString& top) {
  return MakeFolder(top + "/.Trash-0", 0777) &&
         ::chown(Native(top + "/.Trash-0").constData(), kOtherUser, kOtherUser) == 0;
}

bool PlantLink(const QString& top) {
  return MakeFolder(top + "/theirs", 0777) &&
         ::chown(Native(top + "/theirs").constData(), kOtherUser, kOtherUser) == 0 &&
         ::symlink("theirs", Native(top + "/.Trash-0").constData()) == 0 &&
         ::lchown(Native(top + "/.Trash-0").constData(), kOtherUser, kOtherUser) == 0;
}

class OldVersionPlaceTest : public TrashTest, public ::testing::WithParamInterface<PlaceCase> {
 protected:
  // The old content as a file manager would restore it from trash: the
  // record names the output, and the trashed file holds "old".
  void expectRestorable(const Place& place) {
    const QString trash = place.mountTrash.isEmpty() ? data_home.file("Trash") : place.mountTrash;
    const QStringList names = EntriesOf(trash + "/files");
    ASSERT_EQ(names.size(), 1) << trash.toStdString();
    EXPECT_EQ(TempFolder::read(trash + "/files/" + names[0]), QByteArray("old"));
    const QByteArray recorded = RecordedPath(trash + "/info/" + names[0] + ".trashinfo");
    if (place.mountTrash.isEmpty())
      EXPECT_EQ(recorded, CanonicalPath(place.output));
    else
      EXPECT_EQ(recorded, QByteArray("out/report.txt"));
  }
};

TEST_P(OldVersionPlaceTest, TheOldVersionIsKeptInATrashOnEveryKindOfMount) {
  TempFolder scratch;
  std::optional<Place> place = GetParam().make(scratch);
  if (!place) GTEST_SKIP() << "this machine cannot make the mount (root, bindfs and /dev/fuse needed)";

  files.writeWholeFile(place->output, "new");

  EXPECT_EQ(TempFolder::read(place->output), QByteArray("new"));
  EXPECT_EQ(EntriesOf(QFileInfo(place->output).path()), QStringList{"report.txt"});
  expectRestorable(*place);
  if (place->mountTrash.isEmpty()) EXPECT_FALSE(QFileInfo::exists(place->mountTop + "/.Trash-0/files/report.txt"));
  if (!place->untouched.isEmpty()) {
    EXPECT_TRUE(EntriesOf(place->untouched).isEmpty()) << "a trash folder of another mount or user was used";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mounts, OldVersionPlaceTest,
    ::testing::Values(
        PlaceCase{"BindMountOfTheHomesDisk", BindMountOfTheHomesDisk},
        PlaceCase{"TrashAboveTheBindPoint", TrashAboveTheBindPoint},
        PlaceCase{"FuseMountWithoutRenameExchange", FuseMount},
        PlaceCase{"DiskWithoutInodesForARecord", DiskWithoutInodes},
        PlaceCase{"TrashPlantedAsAFile",
                  [](const TempFolder&) { return PlantedTrash(PlantFile, {}); }},
        PlaceCase{"TrashPlantedAsAnOpenFolder",
                  [](const TempFolder&) { return PlantedTrash(PlantOpenFolder, ".Trash-0"); }},
        PlaceCase{"TrashPlantedAsALink",
                  [](const TempFolder&) { return PlantedTrash(PlantLink, "theirs"); }}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.what; });

// A process killed between the steps of a replacement leaves the old
// version in its place and, whole, in the trash under its record's name;
// the new content's hidden name is a stale temporary, removed by the next
// write into that folder.
void KillNow(CommitStep) { ::kill(::getpid(), SIGKILL); }

class KilledCommitTest : public TrashTest, public ::testing::WithParamInterface<CommitStep> {};

TEST_P(KilledCommitTest, LeavesTheOldVersionInPlaceAndRestorable) {
  const QString out = folder.write("out.txt", "old");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetCommitStepHook(KillNow);
    try {
      RealFileSystem().writeWholeFile(out, "new");
    } catch (...) {
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  EXPECT_EQ(TempFolder::read(out), QByteArray("old"));
  EXPECT_EQ(TempFolder::read(trashed("out.txt")), QByteArray("old"));
  EXPECT_EQ(RecordedPath(record("out.txt")), CanonicalPath(out));
  for (const QString& name : EntriesOf(folder.path())) {
    EXPECT_TRUE(name == "out.txt" || name.startsWith(kTemporaryPrefix)) << name.toStdString();
  }

  files.writeWholeFile(folder.file("other.txt"), "next run");
  EXPECT_EQ(EntriesOf(folder.path()), (QStringList{"other.txt", "out.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledCommitTest,
                         ::testing::Values(CommitStep::OldVersionKept, CommitStep::NewContentNamed),
                         [](const ::testing::TestParamInfo<CommitStep>& info) {
                           return info.param == CommitStep::OldVersionKept ? "AfterKeeping"
                                                                           : "AfterNaming";
                         });

// Only the user's own temporaries that no running process holds are
// stale; anything else in the folder stays.
TEST_F(TrashTest, StaleTemporariesGoAtTheNextWriteIntoTheFolder) {
  const QByteArray prefix = kTemporaryPrefix;
  const QString stale = folder.write(prefix + "a1-x.txt", "killed run");
  const QString in_use = folder.write(prefix + "b2-y.txt", "running");
  const QString theirs = folder.write(prefix + "c3-z.txt", "another user's");
  folder.write(".hidden", "the user's own");
  ASSERT_EQ(::chown(Native(theirs).constData(), kOtherUser, kOtherUser), 0);
  const int held = ::open(Native(in_use).constData(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_TRUE(QDir().mkpath(data_home.file("Trash/files")) && QDir().mkpath(data_home.file("Trash/info")));
  const QString stale_copy = data_home.write("Trash/files/" + prefix + "d4-x.txt", "cut copy");
  const QString stale_record = data_home.write("Trash/info/" + prefix + "e5-record", "cut record");
  folder.write("replaced.txt", "old");

  files.writeWholeFile(folder.file("new.txt"), "new");
  files.writeWholeFile(folder.file("replaced.txt"), "new");

  EXPECT_FALSE(QFileInfo::exists(stale_copy));
  EXPECT_FALSE(QFileInfo::exists(stale_record));
  EXPECT_FALSE(QFileInfo::exists(stale));
  EXPECT_TRUE(QFileInfo::exists(in_use));
  EXPECT_TRUE(QFileInfo::exists(theirs));
  EXPECT_TRUE(QFileInfo::exists(folder.file(".hidden")));
  ::close(held);
}

}  // namespace
}  // namespace quillorn
