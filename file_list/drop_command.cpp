#include "file_list/drop_command.h"

#include <new>

#include "file_list/dropped_paths.h"
#include "platform/error_report.h"
#include "platform/platform.h"

namespace quillorn {

DropCommand::DropCommand(Platform& platform, FileListModel& list)
    : platform_(platform), list_(list) {}

void DropCommand::run(const QStringList& dropped_paths) {
  ErrorBox errors(platform_.dialogs);
  FolderScanContext scan{platform_.files, platform_.pump, errors, list_};
  try {
    [[maybe_unused]] const ScanEnd end = AddDroppedPaths(scan, dropped_paths);
  } catch (const std::bad_alloc&) {
    // Not even the dropped paths could be held: the drop adds nothing more.
  }
}

}  // namespace quillorn
