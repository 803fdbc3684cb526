// Who may open a written output. A replaced output stays open to exactly
// those the old one was (its mode, ACL and extended attributes); a new one
// is open to no one its source is closed to; and a file system that keeps
// no modes still takes outputs, as it takes a copy.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <cstddef>
#include <functional>
#include <optional>

#include "platform/failure.h"
#include "platform/real_file_system.h"
#include "support/temp_files.h"
#include "text_ops/operations.h"

namespace quillorn {
namespace {

using testing::TempFolder;

constexpr uid_t kNobody = 65534;

QByteArray Native(const QString& path) { return path.toLocal8Bit(); }

mode_t ModeOf(const QString& path) {
  struct stat info {};
  return ::stat(Native(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The value of one extended attribute; nothing when the file has none of
// that name.
std::optional<QByteArray> AttributeOf(const QString& path, const char* name) {
  char value[4096];
  const ssize_t size = ::getxattr(Native(path).constData(), name, value, sizeof value);
  if (size < 0) return std::nullopt;
  return QByteArray(value, size);
}

bool SetAttribute(const QString& path, const char* name, const QByteArray& value) {
  return ::setxattr(Native(path).constData(), name, value.constData(), size_t(value.size()), 0) ==
         0;
}

// Runs a command-line tool; false when it is missing or fails.
bool RunTool(const QString& tool, const QStringList& arguments) {
  if (QStandardPaths::findExecutable(tool).isEmpty()) return false;
  QProcess process;
  process.start(tool, arguments);
  return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

// Runs body in a child process and gives its exit code; -1 when the child
// did not exit by itself.
int ExitCodeInChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// How a write in a child process ended, as its exit code tells.
constexpr int kWritten = 0;
constexpr int kCannotSetUp = 99;
int FailedWith(FailureKind kind) { return 10 + int(kind); }

int WriteAndTell(const QString& path, const QByteArray& bytes) {
  try {
    RealFileSystem().writeWholeFile(path, bytes);
    return kWritten;
  } catch (const Failure& failure) {
    return FailedWith(failure.kind());
  }
}

// An ACL that gives one named user read and write while the owning group
// may only read: the file's group bits show the ACL's mask (rw), not what
// the group itself may do.
bool GiveNobodyReadAndWrite(const QString& path) {
  return RunTool("setfacl", {"-m", "u:nobody:rw,g::r,o::-", path});
}

// A file capability, as `setcap cap_net_raw+ep` writes it.
QByteArray NetRawCapability() {
  vfs_cap_data capability{};
  capability.magic_etc = VFS_CAP_REVISION_2 | VFS_CAP_FLAGS_EFFECTIVE;
  capability.data[0].permitted = 1u << CAP_NET_RAW;
  return QByteArray(reinterpret_cast<const char*>(&capability), XATTR_CAPS_SZ_2);
}

class ReplacedOutputTest : public ::testing::Test {
 protected:
  TempFolder folder;
};

TEST_F(ReplacedOutputTest, KeepsItsAclAndExtendedAttributes) {
  const QString out = folder.write("out.txt", "old");
  ASSERT_EQ(::chmod(Native(out).constData(), 0640), 0);
  if (!GiveNobodyReadAndWrite(out))
    GTEST_SKIP() << "no setfacl, or no ACLs in " << folder.path().toStdString();
  ASSERT_TRUE(SetAttribute(out, "user.origin", "scanner 4"));
  // Only root may set trusted attributes, and only root sees them.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_TRUE(SetAttribute(out, "trusted.archived", QByteArray("\0\x01", 2)));
  }
  const std::optional<QByteArray> acl = AttributeOf(out, "system.posix_acl_access");
  ASSERT_TRUE(acl);
  const mode_t mode = ModeOf(out);

  RealFileSystem().writeWholeFile(out, "new");

  EXPECT_EQ(TempFolder::read(out), QByteArray("new"));
  EXPECT_EQ(AttributeOf(out, "system.posix_acl_access"), acl);
  EXPECT_EQ(ModeOf(out), mode) << "the owning group may now do what only the ACL's mask allows";
  EXPECT_EQ(AttributeOf(out, "user.origin"), QByteArray("scanner 4"));
  if (root) {
    EXPECT_EQ(AttributeOf(out, "trusted.archived"), QByteArray("\0\x01", 2));
  }
}

// A folder's default ACL is for files new to it: an output that had no ACL
// gets none when it is replaced, so the default's named users, let in to
// it by the group bits of its mode, stay out.
TEST_F(ReplacedOutputTest, WithoutAnAclGetsNoneFromItsFolder) {
  const QString out = folder.write("out.txt", "old");
  ASSERT_EQ(::chmod(Native(out).constData(), 0640), 0);
  if (!RunTool("setfacl", {"-d", "-m", "u:nobody:rw", folder.path()}))
    GTEST_SKIP() << "no setfacl, or no ACLs in " << folder.path().toStdString();

  RealFileSystem().writeWholeFile(out, "new");

  EXPECT_EQ(TempFolder::read(out), QByteArray("new"));
  EXPECT_EQ(AttributeOf(out, "system.posix_acl_access"), std::nullopt);
  EXPECT_EQ(ModeOf(out), mode_t(0640));
}

// A capability grants privileges as setuid does, and like setuid it is not
// handed on to new content.
TEST_F(ReplacedOutputTest, DropsFileCapabilitiesAsItDropsSetuid) {
  const QString out = folder.write("out.txt", "old");
  ASSERT_EQ(::chmod(Native(out).constData(), 04755), 0);
  if (!SetAttribute(out, "security.capability", NetRawCapability()))
    GTEST_SKIP() << "file capabilities cannot be set here";
  ASSERT_TRUE(SetAttribute(out, "user.origin", "build"));

  RealFileSystem().writeWholeFile(out, "new");

  EXPECT_EQ(AttributeOf(out, "security.capability"), std::nullopt);
  EXPECT_EQ(ModeOf(out), mode_t(0755));
  EXPECT_EQ(AttributeOf(out, "user.origin"), QByteArray("build"));
}

// An ordinary user keeps what an ordinary user may set and passes over the
// attributes only root may set, without failing the write: as the old
// output's owner, and as a user whom its ACL lets write it while its owner
// may only read it (the new file is the user's, and the user may not give
// it away).
struct OrdinaryWriter {
  const char* name;
  uid_t owner;
  mode_t mode;
};

class OrdinaryWriterTest : public ::testing::TestWithParam<OrdinaryWriter> {
 protected:
  TempFolder folder;
};

TEST_P(OrdinaryWriterTest, KeepsWhatAnOrdinaryUserMaySet) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  ASSERT_EQ(::chmod(Native(folder.path()).constData(), 0711), 0);
  const QString shared = folder.file("shared");
  ASSERT_EQ(::mkdir(Native(shared).constData(), 0755), 0);
  ASSERT_EQ(::chown(Native(shared).constData(), kNobody, kNobody), 0);
  const QString out = folder.write("shared/out.txt", "old");
  ASSERT_EQ(::chown(Native(out).constData(), GetParam().owner, kNobody), 0);
  ASSERT_EQ(::chmod(Native(out).constData(), GetParam().mode), 0);
  if (!GiveNobodyReadAndWrite(out)) GTEST_SKIP() << "no setfacl, or no ACLs here";
  ASSERT_TRUE(SetAttribute(out, "user.origin", "scanner 4"));
  ASSERT_TRUE(SetAttribute(out, "security.reviewed", "yes"));
  const std::optional<QByteArray> acl = AttributeOf(out, "system.posix_acl_access");
  // The user's own data folder, for the trash that keeps the old version.
  const QString data_home = folder.file("data");
  ASSERT_EQ(::mkdir(Native(data_home).constData(), 0700), 0);
  ASSERT_EQ(::chown(Native(data_home).constData(), kNobody, kNobody), 0);

  const int outcome = ExitCodeInChild([&] {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return kCannotSetUp;
    // A root folder closed to other users (a scratch chroot) keeps them out
    // of every test folder.
    if (::access(Native(shared).constData(), X_OK) != 0) return kCannotSetUp;
    qputenv("XDG_DATA_HOME", Native(data_home));
    return WriteAndTell(out, "new");
  });

  if (outcome == kCannotSetUp) GTEST_SKIP() << "another user cannot act in the test folder here";
  EXPECT_EQ(outcome, kWritten);
  EXPECT_EQ(TempFolder::read(out), QByteArray("new"));
  EXPECT_EQ(AttributeOf(out, "system.posix_acl_access"), acl);
  EXPECT_EQ(AttributeOf(out, "user.origin"), QByteArray("scanner 4"));
  EXPECT_EQ(AttributeOf(out, "security.reviewed"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Writers, OrdinaryWriterTest,
                         ::testing::Values(OrdinaryWriter{"TheOutputsOwner", kNobody, 0640},
                                           OrdinaryWriter{"AUserTheAclLetsWrite", 0, 0460}),
                         [](const ::testing::TestParamInfo<OrdinaryWriter>& info) {
                           return info.param.name;
                         });

// A bindfs view of a folder, mounted while the object lives.
class BindfsMount {
 public:
  BindfsMount(const QString& underneath, const QString& point, const QString& option)
      : point_(point) {
    mounted_ = ::geteuid() == 0 && ::access("/dev/fuse", R_OK | W_OK) == 0 &&
               RunTool("bindfs", {option, underneath, point});
  }
  ~BindfsMount() {
    if (mounted_) ::umount2(Native(point_).constData(), MNT_DETACH);
  }
  BindfsMount(const BindfsMount&) = delete;
  BindfsMount& operator=(const BindfsMount&) = delete;
  bool isMounted() const { return mounted_; }

 private:
  QString point_;
  bool mounted_ = false;
};

// Where a FUSE file system implements no extended attributes, or keeps
// them read-only, an old output's attributes cannot be kept: it is still
// replaced, as a copy would be made there.
struct BindfsPolicy {
  const char* name;
  const char* option;
};

class NoAttributesTest : public ::testing::TestWithParam<BindfsPolicy> {
 protected:
  TempFolder folder;
};

TEST_P(NoAttributesTest, OutputIsStillReplaced) {
  ASSERT_TRUE(QDir().mkdir(folder.file("underneath")) && QDir().mkdir(folder.file("mounted")));
  const QString old = folder.write("underneath/out.txt", "old");
  ASSERT_TRUE(SetAttribute(old, "user.origin", "scanner 4"));
  const BindfsMount mount(folder.file("underneath"), folder.file("mounted"), GetParam().option);
  if (!mount.isMounted()) GTEST_SKIP() << "needs root, /dev/fuse and bindfs";
  const QString out = folder.file("mounted/out.txt");
  ASSERT_FALSE(SetAttribute(out, "user.check", "x")) << "the mount takes attributes";

  RealFileSystem().writeWholeFile(out, "new");

  EXPECT_EQ(TempFolder::read(out), QByteArray("new"));
}

INSTANTIATE_TEST_SUITE_P(Bindfs, NoAttributesTest,
                         ::testing::Values(BindfsPolicy{"NoneAtAll", "--xattr-none"},
                                           BindfsPolicy{"ReadOnly", "--xattr-ro"}),
                         [](const ::testing::TestParamInfo<BindfsPolicy>& info) {
                           return info.param.name;
                         });

// A new output is made from a source; it is created with the source's
// permission bits, less setuid, setgid and sticky, and less the umask. Its
// owner may always write it, so that the next run can replace it.
struct NewOutputCase {
  const char* name;
  mode_t sourceMode;  // 0: there is no source, and the output is made from nothing
  mode_t umask;
  mode_t expected;
};

class NewOutputTest : public ::testing::TestWithParam<NewOutputCase> {
 protected:
  TempFolder folder;
};

TEST_P(NewOutputTest, IsOpenToNoOneItsSourceIsClosedTo) {
  const NewOutputCase& c = GetParam();
  // UTF-8 text is written in pieces, UTF-16 text whole.
  const std::pair<const char*, QByteArray> sources[] = {
      {"in_pieces.doc", "one\ntwo\n"},
      {"whole.doc", QByteArray("\xff\xfe"
                               "a\0\n\0",
                               6)},
  };
  for (const auto& [name, content] : sources) {
    SCOPED_TRACE(name);
    QString source = folder.file(name);
    if (c.sourceMode != 0) {
      source = folder.write(name, content);
      ASSERT_EQ(::chmod(Native(source).constData(), c.sourceMode), 0);
    }
    const QString out = folder.file(QString(name) + ".txt");
    const mode_t saved = ::umask(c.umask);
    ApplyOperation(RealFileSystem(), op::AddToLineStarts{"> "}, source, out);
    ::umask(saved);
    EXPECT_EQ(ModeOf(out), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, NewOutputTest,
    ::testing::Values(NewOutputCase{"PrivateSource", 0600, 022, 0600},
                      NewOutputCase{"GroupReadableSource", 0640, 022, 0640},
                      NewOutputCase{"UmaskNarrowsFurther", 0666, 027, 0640},
                      NewOutputCase{"ExecutableSource", 0755, 022, 0755},
                      NewOutputCase{"SetuidSetgidAndStickyGo", 07755, 0, 0755},
                      NewOutputCase{"ReadOnlySourceGivesAnOutputItsOwnerMayReplace", 0440, 022,
                                    0640},
                      NewOutputCase{"NoSourceGivesTheUsualMode", 0, 022, 0644}),
    [](const ::testing::TestParamInfo<NewOutputCase>& info) { return info.param.name; });

TEST(ExistingOutputTest, KeepsItsOwnModeWhateverItsSource) {
  TempFolder folder;
  const QString source = folder.write("in.doc", "text");
  ASSERT_EQ(::chmod(Native(source).constData(), 0600), 0);
  const QString out = folder.write("in.txt", "old");
  ASSERT_EQ(::chmod(Native(out).constData(), 0664), 0);
  ApplyOperation(RealFileSystem(), op::AddToLineStarts{"> "}, source, out);
  EXPECT_EQ(TempFolder::read(out), QByteArray("> text"));
  EXPECT_EQ(ModeOf(out), mode_t(0664));
}

// Makes every mode change of this process fail with error, as it fails on a
// file system that keeps no modes (a FUSE file system without chmod answers
// ENOSYS, one that refuses it EOPNOTSUPP). The filter looks at the call's
// number only: the tests make native calls alone.
bool RefuseModeChanges(int error) {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fchmod, 2, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fchmodat, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(error) & SECCOMP_RET_DATA)),
  };
  const sock_fprog program{sizeof filter / sizeof filter[0], filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

struct ModelessCase {
  const char* name;
  int chmodError;
  int outcome;
};

class ModelessFileSystemTest : public ::testing::TestWithParam<ModelessCase> {
 protected:
  TempFolder folder;
};

TEST_P(ModelessFileSystemTest, NewAndReplacedOutputsAreWrittenAsACopyWouldBe) {
  const ModelessCase& c = GetParam();
  const QString replaced = folder.write("replaced.txt", "old");
  const QString fresh = folder.file("new.txt");
  for (const QString& out : {replaced, fresh}) {
    SCOPED_TRACE(out.toStdString());
    const int outcome = ExitCodeInChild([&] {
      if (!RefuseModeChanges(c.chmodError)) return kCannotSetUp;
      return WriteAndTell(out, "new");
    });
    if (outcome == kCannotSetUp) GTEST_SKIP() << "seccomp filters are not available";
    EXPECT_EQ(outcome, c.outcome);
    // Where no mode could be set, a new output keeps the one it was created
    // with: open to its owner only.
    if (c.outcome == kWritten && out == fresh) {
      EXPECT_EQ(ModeOf(out), mode_t(0600));
    }
    EXPECT_EQ(TempFolder::read(out), c.outcome == kWritten ? QByteArray("new")
                                     : out == replaced     ? QByteArray("old")
                                                           : QByteArray("<unreadable>"));
  }
  const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
  EXPECT_EQ(left, c.outcome == kWritten ? QStringList({"new.txt", "replaced.txt"})
                                        : QStringList({"replaced.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ModelessFileSystemTest,
    ::testing::Values(ModelessCase{"NotImplemented", ENOSYS, kWritten},
                      ModelessCase{"NotSupported", EOPNOTSUPP, kWritten},
                      // A refusal is not a lack of modes: the write fails, as a copy
                      // keeping the mode would.
                      ModelessCase{"Refused", EPERM, FailedWith(FailureKind::PermissionDenied)},
                      ModelessCase{"InputOutputError", EIO,
                                   FailedWith(FailureKind::InputOutputError)}),
    [](const ::testing::TestParamInfo<ModelessCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quillorn
