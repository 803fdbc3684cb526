#pragma once

namespace quillorn {

class MainWindow;

// The list's one column: headed "Text File(s)", 7000 twips wide, which the
// user may drag wider than the list to read long paths.
void AddFileListColumn(MainWindow& form);
void SetFileListColumnWidth(MainWindow& form);

}  // namespace quillorn
