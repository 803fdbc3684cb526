#pragma once

#include <QCursor>
#include <optional>

namespace quillorn {

struct Platform;

// The list's pointer while a row is dragged: the picture of "drag.ico"
// beside the program, or nothing when that file is missing or unreadable
// (the list then keeps its arrow).
std::optional<QCursor> LoadDragPointer(const Platform& platform);

}  // namespace quillorn
