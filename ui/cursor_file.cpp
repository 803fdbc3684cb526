#include "ui/cursor_file.h"

#include <QImage>
#include <QPixmap>
#include <QtEndian>
#include <algorithm>

#include "platform/failure.h"

namespace quillorn {
namespace {

// The first directory entry of the file starts at byte 6; for a cursor its
// bytes 4 to 7 (bytes 10 to 13 of the file) hold the hot spot's x and y.
constexpr qsizetype kHotSpotOffset = 10;

QPoint HotSpotOf(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  return QPoint(qFromLittleEndian<quint16>(data + kHotSpotOffset),
                qFromLittleEndian<quint16>(data + kHotSpotOffset + 2));
}

}  // namespace

QCursor CursorFromFile(const QByteArray& bytes) {
  const QImage picture = QImage::fromData(bytes, "CUR");
  if (picture.isNull() || bytes.size() < kHotSpotOffset + 4)
    throw Failure(FailureKind::InvalidArgument);
  const QPoint hotSpot = HotSpotOf(bytes);
  return QCursor(QPixmap::fromImage(picture), std::min(hotSpot.x(), picture.width() - 1),
                 std::min(hotSpot.y(), picture.height() - 1));
}

}  // namespace quillorn
