#pragma once

#include <QString>
#include <QStringView>

namespace quillorn {

// Cleans a path built by joining a folder and a name: every pair of "/" is
// replaced by one, scanning from left to right without overlap, also at the
// start ("//name" gives "/name", three in a row give two). Linux has no
// paths that need a double separator kept.
QString NormalizePath(const QString& path);

// True when a folder name holds a character the scan will not go into:
// each character's code (its Unicode code point, since the code page
// represents every character) is unsafe when below 32, from 127 to 159, or
// 63 ("?"). Characters the code page cannot represent, namely raw bytes of
// names that are not valid UTF-8 (U+DC80..U+DCFF) and unpaired surrogates,
// come back as 63 and are unsafe too. An empty name is safe.
bool HasUnsafeChars(QStringView name);

}  // namespace quillorn
