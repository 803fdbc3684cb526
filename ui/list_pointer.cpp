/*
 * Builds the list's drag pointer from drag.ico in the program folder, or returns nothing when
 * QPixmap cannot load that file.
 */
#include "ui/list_pointer.h"

#include <QPixmap>

#include "platform/platform.h"

namespace quillorn {

std::optional<QCursor> LoadDragPointer(const Platform& platform) {
  const QPixmap picture(platform.programFolder + QStringLiteral("/drag.ico"));
  if (picture.isNull()) return std::nullopt;
  return QCursor(picture);
}

}  // namespace quillorn
