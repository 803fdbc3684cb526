/*
 * Shortens a path by keeping its last component whole and binary-searching the longest start of
 * the folders that fits before an ellipsis.
 */
#include "ui/path_elision.h"

#include <QFontMetrics>

#include "platform/paths.h"

namespace quillorn {
namespace {

const QString kEllipsis = QStringLiteral("…");

}  // namespace

QString ElidePath(const QString& path, const QFontMetrics& font, int width) {
  if (font.horizontalAdvance(path) <= width) return path;
  const qsizetype last_separator = path.lastIndexOf(kPathSeparator);
  // With no separator the whole path is the tail and the folders are empty.
  const QString tail = last_separator < 0 ? path : path.mid(last_separator);  // "/name"
  const QString folders = last_separator < 0 ? QString() : path.left(last_separator);
  if (font.horizontalAdvance(kEllipsis + tail) > width)
    return font.elidedText(path.mid(last_separator + 1), Qt::ElideMiddle, width);
  // The longest start of the folders that still fits before the ellipsis.
  qsizetype fits = 0;
  qsizetype too_long = folders.size();
  // The search halves the gap between a length that fits and one that does not until they are
  // adjacent.
  while (too_long - fits > 1) {
    const qsizetype middle = (fits + too_long) / 2;
    if (font.horizontalAdvance(folders.left(middle) + kEllipsis + tail) <= width)
      fits = middle;
    else
      too_long = middle;
  }
  if (fits > 0 && folders.at(fits - 1).isHighSurrogate()) --fits;  // never half a character
  return folders.left(fits) + kEllipsis + tail;
}

}  // namespace quillorn
