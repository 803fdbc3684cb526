// CollectSubFolders: collects a folder list's whole tree, level by level.

#include <QStringView>

#include "file_list/folder_scan.h"
#include "file_list/path_rules.h"
#include "file_list/sub_folder_steps.h"
#include "platform/error_report.h"
#include "platform/event_pump.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/path_tests.h"
#include "platform/paths.h"
#include "platform/scan_limits.h"

namespace quillorn {
namespace {

namespace line = sub_folder_step;

// The operating system's own folders, reached directly or through a link:
// those of the kernel's pseudo file systems, and the one fsck keeps what it
// recovers in.
bool IsSystemFolder(const PathKind& kind) {
  return kind.directory && (kind.kernelFileSystem || kind.lostAndFound);
}

// A system folder is never searched, except the root, which holds the whole
// tree whatever it is marked as.
bool IsSearchable(FileSystem& files, const QString& folder) {
  if (IsRootFolder(folder)) return true;
  return !IsSystemFolder(files.pathKind(folder));
}

bool IsAdmittedName(const QString& name) {
  // Names always fit the path limit on Linux (at most 255 bytes), so only
  // their characters decide.
  return !HasUnsafeChars(name) && !name.contains(u'?') && name != u"." && name != u"..";
}

bool IsLostFolderFailure(const Failure& failure) {
  const int number = failure.errorNumber();
  return number == ErrorNumberOf(FailureKind::PermissionDenied) ||
         number == ErrorNumberOf(FailureKind::PathNotFound);
}

// One run over a folder list: examines each entry, collects the next level
// in `sub_`, then lets that level collect its own.
class SubDirectoryCollector {
 public:
  SubDirectoryCollector(FolderScanContext& scan, FolderList& list)
      : scan_(scan),
        list_(list),
        report_(scan.failures, line::kProcedure) {}

  // How many folders the run appended to the list, each already tested.
  qsizetype appended() const { return appended_; }

  ScanEnd run() {
    // The list loses entries while it is examined; every entry it held at
    // the start is examined once.
    const FolderList entries = list_;
    for (const QString& entry : entries)
      if (examine(entry) == ScanEnd::WindowClosed) return ScanEnd::WindowClosed;
    qsizetype deeper_admitted = 0;
    if (!sub_.isEmpty()) {
      ScanEnd deeper = ScanEnd::Finished;
      report_.step(line::kDeeperLevels, [&] {
        SubDirectoryCollector next_level(scan_, sub_);
        deeper = next_level.run();
        deeper_admitted = next_level.appended();
      });
      if (deeper == ScanEnd::WindowClosed || scan_.pump.windowClosed())
        return ScanEnd::WindowClosed;
    }
    return admitLevel(sub_.size() - deeper_admitted);
  }

 private:
  ScanEnd examine(const QString& entry) {
    if (!FitsPathLimit(entry)) {
      if (scan_.folderTooDeep) scan_.folderTooDeep(entry);
      return ScanEnd::Finished;
    }
    if (!FolderExists(scan_.files, entry)) return ScanEnd::Finished;
    if (!scan_.pump.runPendingEvents()) return ScanEnd::WindowClosed;
    if (!searchStarted_) {
      // Before any folder has been searched a failing test is reported, and
      // the next statement, the search, follows.
      bool searchable = true;
      if (!report_.step(line::kSearchableTest,
                        [&] { searchable = searchableNaming(entry); })) {
        if (scan_.pump.windowClosed()) return ScanEnd::WindowClosed;
      }
      if (!searchable) return ScanEnd::Finished;
      searchStarted_ = true;
      return search(entry);
    }
    try {
      if (!IsSearchable(scan_.files, entry)) return ScanEnd::Finished;
    } catch (const Failure& failure) {
      dropIfLost(entry, failure);
      return ScanEnd::Finished;
    }
    return search(entry);
  }

  // Adds the admitted direct sub-folders of entry to the next level. Once
  // searching has begun, a failure abandons the folder without a message;
  // a folder that cannot be listed leaves the list altogether.
  ScanEnd search(const QString& entry) {
    try {
      for (const QString& name : scan_.files.subFolderNames(entry)) {
        if (!scan_.pump.runPendingEvents()) return ScanEnd::WindowClosed;
        if (!IsAdmittedName(name)) continue;
        const QString folder = entry + name + kPathSeparator;
        if (!scan_.leftOut || !scan_.leftOut(folder)) sub_.append(folder);
      }
    } catch (const Failure& failure) {
      dropIfLost(entry, failure);
    }
    return ScanEnd::Finished;
  }

  // IsSearchable, for a step whose failure report names the folder.
  bool searchableNaming(const QString& entry) {
    return NamingPath(entry, PathRole::Folder, [&] { return IsSearchable(scan_.files, entry); });
  }

  void dropIfLost(const QString& entry, const Failure& failure) {
    if (IsLostFolderFailure(failure)) list_.removeOne(entry);
  }

  // Appends the collected level, now holding every deeper folder, to the
  // list, leaving out what has become a system folder or vanished meanwhile.
  // The deeper folders, behind the level's own, were tested when the deeper
  // levels admitted them; testing them again at every level above would
  // make a deep tree's scan cubic in its depth.
  ScanEnd admitLevel(qsizetype own_folders) {
    for (qsizetype i = 0; i < sub_.size(); ++i) {
      const QString& entry = sub_.at(i);
      if (i >= own_folders) {
        list_.append(entry);
        ++appended_;
        continue;
      }
      if (!FolderExists(scan_.files, entry)) continue;
      if (!scan_.pump.runPendingEvents()) return ScanEnd::WindowClosed;
      // A failing test is reported and the next statement, the append,
      // follows.
      bool admitted = true;
      if (!report_.step(line::kAdmissionTest,
                        [&] { admitted = searchableNaming(entry); })) {
        if (scan_.pump.windowClosed()) return ScanEnd::WindowClosed;
      }
      if (admitted) {
        list_.append(entry);
        ++appended_;
      }
    }
    return ScanEnd::Finished;
  }

  FolderScanContext& scan_;
  FolderList& list_;
  FolderList sub_;
  ReportingProcedure report_;
  bool searchStarted_ = false;
  qsizetype appended_ = 0;
};

}  // namespace

ScanEnd CollectSubFolders(FolderScanContext& scan, FolderList& list) {
  return SubDirectoryCollector(scan, list).run();
}

}  // namespace quillorn
