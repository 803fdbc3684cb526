#include "file_list/dropped_paths.h"

#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <new>

#include "file_list/file_list_model.h"
#include "platform/event_pump.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/path_tests.h"

namespace quillorn {
namespace {

const QString kEveryFile = QStringLiteral("*.*");

// The folder scan takes folders without a final separator; file managers
// may deliver one ("file:///home/me/notes/"). The root keeps its own.
QString FolderWithoutFinalSeparator(QString folder) {
  while (folder.size() > 1 && folder.endsWith(kPathSeparator)) folder.chop(1);
  return folder;
}

// The local path a file URL names. A file manager percent-encodes the
// name's bytes; QUrl::toLocalFile decodes them as UTF-8, which turns bytes
// that are not UTF-8 into U+FFFD and so names another file. The bytes go
// through the program's lossless code page instead, like every other path.
QString LocalPathOf(const QUrl& url) {
  if (!url.host().isEmpty()) return url.toLocalFile();  // a share: "//host/path"
  const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
  return PathFromNative(QByteArray::fromPercentEncoding(encoded));
}

}  // namespace

bool OffersLocalFiles(const QMimeData* data) {
  if (!data || !data->hasUrls()) return false;
  const QList<QUrl> urls = data->urls();
  return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

QStringList DroppedPaths(const QMimeData* data) {
  QStringList paths;
  if (!data) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.append(LocalPathOf(url));
  return paths;
}

ScanEnd AddDroppedPath(FolderScanContext& scan, const QString& path) {
  try {
    if (!FolderExists(scan.files, path)) {
      scan.list.append(path);
      return ScanEnd::Finished;
    }
    return AddFolderTree(scan, FolderWithoutFinalSeparator(path), kEveryFile);
  } catch (const Failure&) {
  } catch (const std::bad_alloc&) {
  }
  // The scan may have let events run before it failed.
  return scan.pump.windowClosed() ? ScanEnd::WindowClosed : ScanEnd::Finished;
}

ScanEnd AddDroppedPaths(FolderScanContext& scan, const QStringList& paths) {
  for (const QString& path : paths)
    if (AddDroppedPath(scan, path) == ScanEnd::WindowClosed) return ScanEnd::WindowClosed;
  return ScanEnd::Finished;
}

}  // namespace quillorn
