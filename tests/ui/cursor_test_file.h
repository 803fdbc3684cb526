#pragma once

#include <QBuffer>
#include <QImage>
#include <QtEndian>

namespace quillorn::testing {

// A 32 x 32 Windows cursor file whose hot spot is (x, y): Qt writes the
// icon, and the header's type and the entry's hot spot make it a cursor.
inline QByteArray CursorFileBytes(int x, int y) {
  QImage picture(32, 32, QImage::Format_ARGB32);
  picture.fill(Qt::black);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "ICO");
  auto* data = reinterpret_cast<uchar*>(bytes.data());
  qToLittleEndian<quint16>(2, data + 2);
  qToLittleEndian<quint16>(quint16(x), data + 10);
  qToLittleEndian<quint16>(quint16(y), data + 12);
  return bytes;
}

}  // namespace quillorn::testing
