// "Add All File(s) In Folder" with the answer "*" through the real window
// into the real list, against find on the same tree.

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <stdexcept>

#include "bench/bench_util.h"
#include "bench/cases.h"
#include "file_list/file_list_model.h"
#include "platform/file_system.h"
#include "tests/support/real_disk_platform.h"
#include "ui/main_window.h"

namespace quillorn::bench {
namespace {

constexpr int kFilesPerFolder = 50;
constexpr int kFoldersPerGroup = 50;
constexpr int kRepeats = 5;

// A tree of small files: folders in groups of kFoldersPerGroup under the
// root (root/g00/d000/f00.txt), kFilesPerFolder files in each folder.
void WriteTree(const QString& root, int folders) {
  const QByteArray content = "Line one\r\nLine two\r\n";
  for (int f = 0; f < folders; ++f) {
    const QString folder = QStringLiteral("%1/g%2/d%3")
                               .arg(root)
                               .arg(f / kFoldersPerGroup, 2, 10, QLatin1Char('0'))
                               .arg(f % kFoldersPerGroup, 3, 10, QLatin1Char('0'));
    if (!QDir().mkpath(folder)) throw std::runtime_error("cannot make the tree");
    for (int i = 0; i < kFilesPerFolder; ++i) {
      const QByteArray path = NativePath(QStringLiteral("%1/f%2.txt").arg(folder).arg(i));
      const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const bool written = fd >= 0 && ::write(fd, content.constData(), content.size()) ==
                                          content.size();
      if (fd >= 0) ::close(fd);
      if (!written) throw std::runtime_error("cannot write the tree");
    }
  }
}

// Seconds of the fastest run of the command over the tree, the list
// emptied before each run and the view given the rows after it.
double TimeAddAll(const QString& work, const QString& root, int expected_rows) {
  testing::RealDiskPlatform bench(work + QStringLiteral("/program"));
  MainWindow window(bench.platform);
  window.show();
  bench.dialogs.shown.clear();  // only the command's own count here
  const double seconds = BestSeconds(
      kRepeats,
      [&] {
        window.fileList().clear();
        QCoreApplication::processEvents();
        bench.dialogs.inputAnswers.push_back(QStringLiteral("*"));
        bench.dialogs.folderAnswers.push_back(root);
      },
      [&] {
        window.addFolderButton()->click();
        QCoreApplication::processEvents();
      });
  if (window.fileList().count() != expected_rows || !bench.dialogs.messages().isEmpty())
    throw std::runtime_error("the scan did not list the whole tree quietly");
  return seconds;
}

double TimeFind(const QString& root) {
  const QString command = QStringLiteral("find '%1' -type f > /dev/null").arg(root);
  return BestSeconds(kRepeats, {}, [&] { RunPeer(command); });
}

QString TreeRoot(const QString& work, int folders) {
  return QStringLiteral("%1/tree%2").arg(work).arg(folders * kFilesPerFolder);
}

// Times one tree of folders * kFilesPerFolder files; returns our time.
double RunTreeCase(const QString& work, int folders) {
  const int files = folders * kFilesPerFolder;
  const QString root = TreeRoot(work, folders);
  RunPeer(QStringLiteral("find '%1' > /dev/null").arg(root));  // same warm caches for both
  const double find = TimeFind(root);
  const double ours = TimeAddAll(work, root, files);
  PrintResult(QStringLiteral("add all in folder, %1 files in %2 folders").arg(files).arg(folders),
              ours, {{QStringLiteral("find"), find}});
  return ours;
}

}  // namespace

void RunScanCases(const QString& work) {
  QDir().mkpath(work + QStringLiteral("/program"));
  // Both trees are on disk before any timing, so that no write-back of new
  // files runs during one.
  WriteTree(TreeRoot(work, 2'000), 2'000);
  WriteTree(TreeRoot(work, 4'000), 4'000);
  RunPeer(QStringLiteral("sync"));
  const double small = RunTreeCase(work, 2'000);
  const double large = RunTreeCase(work, 4'000);
  PrintResult(QStringLiteral("add all in folder, 200,000 against 100,000"), large,
              {{QStringLiteral("100000"), small}});
}

}  // namespace quillorn::bench
