#include "file_list/list_editing.h"

#include "file_list/file_list_model.h"
#include "platform/error_report.h"

namespace quillorn {

void RemoveSelectedRow(FileListModel& list, int selected_row, bool busy) {
  if (busy || list.count() == 0 || selected_row < 1 || selected_row > list.count()) return;
  list.removeAt(selected_row);
}

void ClearFileList(FileListModel& list, bool busy) {
  if (!busy) list.clear();
}

void ClearListCommand(Dialogs& dialogs, FileListModel& list, bool busy) {
  constexpr int kClearList = 100;  // the procedure's one step
  ReportingProcedure(dialogs, procedure::kClearList).step(kClearList, [&] {
    ClearFileList(list, busy);
  });
}

}  // namespace quillorn
