#pragma once

namespace quillorn {

// The main window's one pointer setting: the normal arrow, the busy pointer
// of the long tasks, or the custom hand picture.
enum class WindowPointer { Default, Busy, Custom };

}  // namespace quillorn
