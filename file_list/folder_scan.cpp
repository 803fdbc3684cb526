// AddFolderTree: lists a folder tree's matching files into the file list.

#include "file_list/folder_scan.h"

#include <optional>

#include "file_list/add_folder_steps.h"
#include "file_list/file_list_model.h"
#include "file_list/folder_files.h"
#include "file_list/path_rules.h"
#include "platform/event_pump.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/error_report.h"

namespace quillorn {
namespace {

// The tree listing reports its failures with the step numbers of "Add All
// File(s) In Folder", which runs it.
namespace line = add_folder_step;

// Dot files: regular files under a name beginning with ".". A link of
// such a name is listed: only a file's own dot name hides it.
bool IsDotFile(const PathKind& kind) { return kind.dotName && kind.regularFile && !kind.link; }

// Runs body as the numbered statement of the caller's reporting procedure,
// or plainly, letting failures through, when the caller has none. False
// when the statement failed and was reported.
template <class Body>
bool Statement(ReportingProcedure* report, int line, Body&& body) {
  if (!report) {
    body();
    return true;
  }
  return report->step(line, std::forward<Body>(body));
}

class TreeLister {
 public:
  TreeLister(FolderScanContext& scan, const QString& pattern, ReportingProcedure* report)
      : scan_(scan), pattern_(pattern), report_(report) {}

  ScanEnd run(const QString& folder) {
    FolderList folders;
    if (!statement(line::kStartList, [&] { folders = FolderList{folder + kPathSeparator}; }))
      return ScanEnd::WindowClosed;
    ScanEnd collected = ScanEnd::Finished;
    if (!statement(line::kCollectFolders,
                   [&] { collected = CollectSubFolders(scan_, folders); }) ||
        collected == ScanEnd::WindowClosed)
      return ScanEnd::WindowClosed;
    for (const QString& entry : std::as_const(folders))
      if (!listFolder(entry)) return ScanEnd::WindowClosed;
    return ScanEnd::Finished;
  }

 private:
  // False when the window was closed while a failure was being reported.
  bool listFolder(const QString& entry) {
    QString folder;
    if (!statement(line::kFolderOfEntry, [&] { folder = entry.chopped(1); })) return false;
    QList<ListedFile> listed;
    if (!statement(line::kFilesOfFolder,
                   [&] {
                     listed = NamingPath(folder, PathRole::Folder, [&] {
                       return GetListedFilesInFolder(scan_.files, folder, pattern_);
                     });
                   }))
      return false;
    // A listed name holds no separator: a path is as clean as its folder.
    const bool paths_clean = !folder.endsWith(kPathSeparator) && NormalizePath(folder) == folder;
    for (const ListedFile& file : std::as_const(listed)) {
      // Office and editor lock and backup files.
      if (file.name.startsWith(u'~')) continue;
      QString path;
      if (!statement(line::kFilePath, [&] { path = folder + kPathSeparator + file.name; }))
        return false;
      const auto append = [&] { appendIfListable(path, file.kind, paths_clean); };
      if (!statement(line::kAppendFile, [&] { NamingPath(path, PathRole::Source, append); }))
        return false;
    }
    return true;
  }

  // The listing has told whether the file is a dot file wherever it reported
  // the entry's type: asking again per file would cost a lookup of the
  // whole path, the bulk of a large scan. Only where it did not is the kind
  // asked for; a file removed since then is skipped, as the regular-file
  // test would have done.
  void appendIfListable(const QString& path, const std::optional<PathKind>& listed_kind, bool clean) {
    const std::optional<PathKind> kind = listed_kind ? listed_kind : kindUnlessGone(path);
    if (kind && !IsDotFile(*kind)) scan_.list.append(clean ? path : NormalizePath(path));
  }

  std::optional<PathKind> kindUnlessGone(const QString& path) {
    try {
      return scan_.files.pathKind(path);
    } catch (const Failure& failure) {
      if (failure.kind() == FailureKind::FileNotFound) return std::nullopt;
      throw;
    }
  }

  // Runs a statement; a reported failure lets the listing go on unless the
  // window was closed while the report was open. False only then.
  template <class Body>
  bool statement(int line, Body&& body) {
    return Statement(report_, line, std::forward<Body>(body)) || !scan_.pump.windowClosed();
  }

  FolderScanContext& scan_;
  const QString& pattern_;
  ReportingProcedure* report_;
};

}  // namespace

ScanEnd AddFolderTree(FolderScanContext& scan, const QString& folder, const QString& pattern,
                      ReportingProcedure* report) {
  return TreeLister(scan, pattern, report).run(folder);
}

}  // namespace quillorn
