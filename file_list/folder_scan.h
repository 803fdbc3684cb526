#pragma once

// Listing a whole folder tree into the file list, and the pieces of that
// scan other commands share.
//
// How the commands use it:
//
// - "Add All File(s) In Folder" runs, inside its own reporting procedure
//   (add_folder_step::kProcedure), after the prompt and the picker and with the
//   busy pointer shown:
//
//       ErrorBox errors(dialogs);
//       ReportingProcedure report(errors, add_folder_step::kProcedure);
//       FolderScanContext scan{files, pump, errors, list};
//       if (AddFolderTree(scan, folder, "*." + answer, &report) ==
//           ScanEnd::WindowClosed)
//         return;  // the window is gone: touch no widget, not even the pointer
//
//   Every failure inside is reported by `report` with the statement's line
//   number (116 to 134) and the scan goes on with the next statement.
//
// - A dropped folder passes no reporting procedure: the first failure then
//   leaves AddFolderTree as a Failure, and the drop handler catches it and
//   goes on with the next dropped path:
//
//       try {
//         if (AddFolderTree(scan, path, "*.*") == ScanEnd::WindowClosed) return;
//       } catch (const Failure&) {
//       }
//
// In both cases the scan lets pending window events run while it collects
// folders; a ScanEnd::WindowClosed result means the main window was closed
// meanwhile and the caller must return at once.

#include <QString>
#include <QStringList>
#include <functional>


namespace quillorn {

class EventPump;
class FailureSink;
class FileListModel;
class FileSystem;
class ReportingProcedure;

// Folder paths, each ending with "/", numbered from 1 by their users.
using FolderList = QStringList;

// How a scan ended: it ran through, or the main window was closed while it
// let events run.
enum class ScanEnd { Finished, WindowClosed };

// What a folder scan works with: the file system, the event pump it lets
// window events run through, where its failure reports go, and the file
// list it appends to.
struct FolderScanContext {
  FileSystem& files;
  EventPump& pump;
  FailureSink& failures;
  FileListModel& list;
  // Told of each folder left out because its path is longer than the
  // system's limit, so its files cannot be listed; the window leaves such
  // folders out without a word.
  std::function<void(const QString& folder)> folderTooDeep = {};
  // Asked of each sub-folder before it is added (its path ends with "/"):
  // true leaves it and its whole tree out of the scan. The command line
  // leaves out its output folder this way; the window scans everything.
  std::function<bool(const QString& folder)> leftOut = {};
};

// Appends to the file list every file of folder's tree whose name matches
// pattern, folder by folder (the folder first, then its sub-folders level by
// level), each file path passed through NormalizePath. Names beginning with
// "~" (lock and backup files), dot files (regular files whose own name
// begins with "."; a link of such a name to a file is listed) and anything
// that is not a regular file are left out.
//
// folder has no trailing "/" (the root "/" keeps its own). With report, each
// statement runs as a step of that reporting procedure, so a failure is
// reported and the scan goes on; without, the first failure is thrown.
[[nodiscard]] ScanEnd AddFolderTree(FolderScanContext& scan, const QString& folder,
                                    const QString& pattern, ReportingProcedure* report = nullptr);

// Appends to list every admitted sub-folder of its entries, at every depth,
// level by level: the first level grouped by parent in the parents' order,
// then the next level, and so on. A system folder (one on a kernel pseudo
// file system such as /proc, or a "lost+found", directly or through a link)
// is neither added nor searched unless it is the root; sub-folders with unsafe
// characters in their names are left out. Entries whose sub-folders cannot
// be listed for lack of permission or because they are gone (errors 70 and
// 76) are removed silently. Other failures are reported under
// sub_folder_step::kProcedure, except while folders are being searched,
// where they only abandon the folder at hand.
[[nodiscard]] ScanEnd CollectSubFolders(FolderScanContext& scan, FolderList& list);

}  // namespace quillorn
