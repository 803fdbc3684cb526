#pragma once

#include <vector>

namespace quillorn {

class Dialogs;
class FileListModel;

// Removes the selected row (numbered from 1; 0 when none is selected). While
// a long task shows the busy pointer the list is left alone, since the task
// may be reading it.
void RemoveSelectedRow(FileListModel& list, int selected_row, bool busy);

// Removes every row given (numbered from 1, in any order; rows that are not
// there are left out), unless a long task shows the busy pointer.
void RemoveRows(FileListModel& list, std::vector<int> rows, bool busy);

enum class MoveDirection { Up, Down };

// Moves the rows given one place up or down, together: each passes the row
// beyond it, and a row at the list's end stays, as do the rows of the same
// group lined up behind it. Returns the rows' new numbers, ascending. While
// a long task shows the busy pointer nothing moves, since the task reads
// the rows in their order.
std::vector<int> MoveRows(FileListModel& list, std::vector<int> rows, MoveDirection direction,
                          bool busy);

// Removes every row, unless a long task shows the busy pointer.
void ClearFileList(FileListModel& list, bool busy);

// "Clear List": ClearFileList as a reporting procedure of its own.
void ClearListCommand(Dialogs& dialogs, FileListModel& list, bool busy);

}  // namespace quillorn
