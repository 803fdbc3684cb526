#pragma once

#include <QString>

namespace quillorn {

// The part of a path after its last separator; the whole path if it has none.
QString FileNameOf(const QString& path);

// The file name with its last extension replaced by ".txt": report.doc gives
// report.txt, a.b.c gives a.b.txt, notes. gives notes.txt, .profile gives
// .txt. A name without any "." fails with NoExtension.
QString OutputNameFor(const QString& file_name);

// The name a file without any "." is written under: the whole name + ".txt".
QString OutputNameWithoutExtension(const QString& file_name);

}  // namespace quillorn
