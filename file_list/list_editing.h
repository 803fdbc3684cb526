#pragma once

namespace quillorn {

class Dialogs;
class FileListModel;

// Removes the selected row (numbered from 1; 0 when none is selected). While
// a long task shows the busy pointer the list is left alone, since the task
// may be reading it.
void RemoveSelectedRow(FileListModel& list, int selected_row, bool busy);

// Removes every row, unless a long task shows the busy pointer.
void ClearFileList(FileListModel& list, bool busy);

// "Clear List": ClearFileList as a reporting procedure of its own.
void ClearListCommand(Dialogs& dialogs, FileListModel& list, bool busy);

}  // namespace quillorn
