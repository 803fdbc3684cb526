// A run meets broken outputs and bad sources: each failure is reported, the
// run goes on with the next file, and nothing already on disk is lost.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "batch/batch_steps.h"
#include "file_list/file_list_model.h"
#include "platform/error_report.h"
#include "platform/real_file_system.h"
#include "support/temp_files.h"
#include "ui/main_window.h"
#include "ui/main_window_fixture.h"

namespace quillorn {
namespace {

using testing::TempFolder;

// A small file system of its own (tmpfs) mounted on a temporary folder, so a
// full disk and a read-only folder are real also for root. Without the right
// to mount, the same faults come from the platform double instead.
class SmallDisk {
 public:
  explicit SmallDisk(const char* options) {
    mounted_ = ::mount("tmpfs", folder_.path().toLocal8Bit().constData(), "tmpfs", 0, options) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.path().toLocal8Bit().constData(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  QString path() const { return folder_.path(); }
  bool makeReadOnly() const {
    return ::mount(nullptr, folder_.path().toLocal8Bit().constData(), nullptr,
                   MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  TempFolder folder_;
  bool mounted_ = false;
};

class BatchFaultsTest : public testing::MainWindowTest {
 protected:
  void SetUp() override {
    createForm();
    test.dialogs.shown.clear();
    form->operationSelector()->setCurrentIndex(0);  // add x to the beginning of each line
    form->sameChangeOption()->setChecked(true);
    test.dialogs.inputAnswers.push_back(QStringLiteral("> "));
  }
  QString addSource(const QString& name, const QByteArray& bytes) {
    const QString path = in.write(name, bytes);
    form->fileList().append(path);
    return path;
  }
  void runInto(const QString& folder) {
    form->outputFolderField()->setText(folder);
    form->startButton()->click();
  }
  QString report(int line, const QString& description) const {
    return ApplicationErrorText(batch_step::kProcedure, line, description);
  }
  QStringList messages() const { return test.dialogs.messages(); }

  TempFolder in;
};

TEST_F(BatchFaultsTest, FullDiskKeepsOldOutputsWholeAndLeavesNoPartialFile) {
  SmallDisk disk("size=64k");
  const QString out = disk.path();
  if (!disk.mounted()) {
    test.files.beforeWrite = [](const QString& path) {
      if (path.endsWith("big.txt")) throw Failure(FailureKind::DiskFull);
    };
  }
  QFile old(out + "/big.txt");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old output");
  old.close();
  addSource("big.doc", QByteArray(200 * 1024, 'x'));
  addSource("small.doc", "fits");
  runInto(out);
  EXPECT_EQ(messages(), (QStringList{report(186, "Disk full"), "Done."}));
  EXPECT_EQ(TempFolder::read(out + "/big.txt"), QByteArray("old output"));
  EXPECT_EQ(TempFolder::read(out + "/small.txt"), QByteArray("> fits"));
  EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(BatchFaultsTest, OutputFolderTurningReadOnlyMidRunIsReportedPerFile) {
  SmallDisk disk("size=1m");
  addSource("a.doc", "a");
  addSource("b.doc", "b");
  addSource("c.doc", "c");
  test.pump.onPump = [&](int call) {
    if (call != 3) return;  // before the second file
    if (!disk.mounted() || !disk.makeReadOnly())
      test.files.beforeWrite = [](const QString&) { throw Failure(FailureKind::PermissionDenied); };
  };
  runInto(disk.path());
  EXPECT_EQ(messages(), (QStringList{report(186, "Permission denied"),
                                     report(186, "Permission denied"), "Entry is blank"}));
  EXPECT_EQ(TempFolder::read(disk.path() + "/a.txt"), QByteArray("> a"));
}

TEST_F(BatchFaultsTest, OutputFolderRemovedMidRunIsReportedPerFile) {
  TempFolder parent;
  const QString out = parent.file("out");
  QDir().mkpath(out);
  addSource("a.doc", "a");
  addSource("b.doc", "b");
  test.pump.onPump = [&](int call) {
    if (call == 3) QDir(out).removeRecursively();
  };
  runInto(out);
  EXPECT_EQ(messages(), (QStringList{report(186, "Path not found"), "Entry is blank"}));
}

TEST_F(BatchFaultsTest, SpecialFilesAreRefusedAndVanishedSourcesReadEmpty) {
  TempFolder out;
  const QString fifo = in.file("pipe.doc");
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  form->fileList().append(fifo);
  form->fileList().append(QStringLiteral("/dev/zero"));
  const QString vanished = addSource("gone.doc", "soon gone");
  addSource("last.doc", "last");
  QFile::remove(vanished);
  runInto(out.path());
  EXPECT_EQ(messages(), (QStringList{report(186, "Not a regular file"), report(142, "File name has no extension"),
                                     report(186, "Not a regular file"), "Done."}));
  EXPECT_EQ(TempFolder::read(out.file("gone.txt")), QByteArray("> "));
  EXPECT_EQ(TempFolder::read(out.file("last.txt")), QByteArray("> last"));
}

// A source in UTF-16 mode is held whole; one larger than the process may
// hold fails before it is read whole (sources in the code page are
// streamed instead). A sparse file of that size costs no disk space.
TEST_F(BatchFaultsTest, FileTooLargeToHoldIsRefusedAsOutOfMemory) {
  TempFolder out;
  const QString huge = in.file("huge.doc");
  QFile file(huge);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write("\xff\xfe"), 2);
  ASSERT_TRUE(file.resize(LargestReadableFile() + 1));
  file.close();
  form->fileList().append(huge);
  addSource("next.doc", "next");
  runInto(out.path());
  EXPECT_EQ(messages(), (QStringList{report(186, "Out of memory"), "Done."}));
  EXPECT_FALSE(QFile::exists(out.file("huge.txt")));
}

}  // namespace
}  // namespace quillorn
