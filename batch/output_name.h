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

struct OutputPlace;

// The output's path in place: its folder, the folders below it, and name.
QString OutputPathIn(const OutputPlace& place, const QString& output_name);

// The output name a source gets, with no failure: OutputNameFor, or the
// whole name + ".txt" where it has no extension; the name itself where the
// place keeps names.
QString OutputNameIn(const OutputPlace& place, const QString& file_name);

}  // namespace quillorn
