#pragma once

namespace quillorn {

// Copies everything readable from the file open as `from` (at its current
// position) to the file open as `to`. The copy shares the disk blocks where
// the file system can (a reflink), and is made inside the kernel where it
// can. Returns false with errno set when it fails part way.
bool CopyFileContent(int from, int to);

}  // namespace quillorn
