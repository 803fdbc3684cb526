#pragma once

// Files and folders dropped on the file list from a file manager.
//
// The drop handler lists each dropped path in turn and stops at once when
// the main window was closed while a dropped folder was being scanned:
//
//     FolderScanContext scan{files, pump, dialogs, list};
//     AddDroppedPaths(scan, DroppedPaths(event->mimeData()));

#include <QString>
#include <QStringList>

#include "file_list/folder_scan.h"

class QMimeData;

namespace quillorn {

// True when the dragged data holds at least one local file or folder; other
// data cannot be dropped on the list.
bool OffersLocalFiles(const QMimeData* data);

// The local paths of the dropped URLs, in the order delivered; URLs that
// are not local files are left out.
QStringList DroppedPaths(const QMimeData* data);

// Lists one dropped path: a folder with its whole tree (every file), each
// dropped folder scanned on its own; anything else (a file, or a path that
// vanished since the drag began) is appended exactly as delivered. A failure
// inside a folder's scan ends that path only, since a drop has no failure
// report of its own.
[[nodiscard]] ScanEnd AddDroppedPath(FolderScanContext& scan, const QString& path);

// AddDroppedPath for each path in order; stops when the window was closed.
[[nodiscard]] ScanEnd AddDroppedPaths(FolderScanContext& scan, const QStringList& paths);

}  // namespace quillorn
