#pragma once

#include <QString>
#include <QStringList>

namespace quillorn {

// Puts folder and file names in the order the scan delivers them: by name
// without regard to letter case, names that differ only in case by their
// exact text. The directory's own order depends on the file system and its
// history, so without this a scan would not give the same rows every run.
void SortNamesForScan(QStringList& names);

// The order of SortNamesForScan, for sorting records by their names.
bool ComesFirstInScan(const QString& a, const QString& b);

}  // namespace quillorn
