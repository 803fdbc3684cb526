// Who may open a written output. A file system that keeps no modes still
// takes outputs, as it takes a copy.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <cstddef>
#include <functional>

#include "platform/failure.h"
#include "platform/real_file_system.h"
#include "support/temp_files.h"

namespace quillorn {
namespace {

using testing::TempFolder;

QByteArray Native(const QString& path) { return path.toLocal8Bit(); }

mode_t ModeOf(const QString& path) {
  struct stat info {};
  return ::stat(Native(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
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
