#pragma once

namespace quillorn {

class Form1;

// The list's one column: headed "Text File(s)", 7000 twips wide, which the
// user may drag wider than the list to read long paths.
void AddFileListColumn(Form1& form);
void SetFileListColumnWidth(Form1& form);

}  // namespace quillorn
