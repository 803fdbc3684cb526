#pragma once

#include <QString>

class QFontMetrics;

namespace quillorn {

// A path shortened to fit width pixels in font: the file name is kept whole
// and the folders lose their middle ("/home/ann/…/notes/todo.txt"), so the
// start of the path and the name stay readable. A name too long for the
// width alone loses its own middle. A path that fits is returned as it is.
QString ElidePath(const QString& path, const QFontMetrics& font, int width);

}  // namespace quillorn
