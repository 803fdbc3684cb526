#pragma once

#include <QByteArray>
#include <QCursor>

namespace quillorn {

// The pointer in a Windows cursor file, with the file's hot spot (Qt's
// reader keeps the picture but drops the hot spot). Throws Failure
// InvalidArgument when the bytes hold no readable cursor.
QCursor CursorFromFile(const QByteArray& bytes);

}  // namespace quillorn
