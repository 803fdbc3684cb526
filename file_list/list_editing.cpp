#include "file_list/list_editing.h"

#include <algorithm>

#include "file_list/file_list_model.h"
#include "platform/error_report.h"

namespace quillorn {

void RemoveSelectedRow(FileListModel& list, int selected_row, bool busy) {
  if (busy || list.count() == 0 || selected_row < 1 || selected_row > list.count()) return;
  list.removeAt(selected_row);
}

namespace {

// The rows that are in the list, ascending, each once.
std::vector<int> ListedRows(const FileListModel& list, std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::erase_if(rows, [&](int row) { return row < 1 || row > list.count(); });
  return rows;
}

void SwapRows(FileListModel& list, int a, int b) {
  const QString text = list.textAt(a);
  list.setTextAt(a, list.textAt(b));
  list.setTextAt(b, text);
}

}  // namespace

void RemoveRows(FileListModel& list, std::vector<int> rows, bool busy) {
  if (busy) return;
  rows = ListedRows(list, std::move(rows));
  if (!rows.empty()) list.removeRows(rows);
}

std::vector<int> MoveRows(FileListModel& list, std::vector<int> rows, MoveDirection direction,
                          bool busy) {
  rows = ListedRows(list, std::move(rows));
  if (busy) return rows;
  const bool up = direction == MoveDirection::Up;
  // Walking from the end the rows move towards, each row moves past its
  // neighbour unless that is the list's end or a row of the group that
  // could not move.
  if (!up) std::reverse(rows.begin(), rows.end());
  const int step = up ? -1 : 1;
  int stuck = up ? 0 : list.count() + 1;  // the last place that cannot be passed
  for (int& row : rows) {
    const int beyond = row + step;
    if (beyond == stuck) {
      stuck = row;
      continue;
    }
    SwapRows(list, row, beyond);
    row = beyond;
  }
  std::sort(rows.begin(), rows.end());
  return rows;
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
