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
  // The procedure and its one step.
  const QString procedure = QStringLiteral("Tallowin2021/08/31.Form1.PushButton7_Click");
  constexpr int kClearList = 100;
  ReportingProcedure(dialogs, procedure).step(kClearList, [&] {
    ClearFileList(list, busy);
  });
}

}  // namespace quillorn
