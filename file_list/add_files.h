#pragma once

// Turning the files chosen in the file-open dialog into file list rows.

#include <QString>
#include <QStringList>

namespace quillorn {

// The file-open dialog of "Add Text File(s)": its title, and one filter that
// matches every file (Qt's "*.*" would hide names without a dot).
inline const QString kAddFilesTitle =
    QStringLiteral("Add File(s) - Hold Ctrl or Shift to select multiple files");
inline const QString kAllFilesFilter = QStringLiteral("All Files (*)");

// Shown instead of adding when the choice does not fit the dialog's result.
inline const QString kTooManyFilesMessage =
    QStringLiteral("You've selected too many files to add.\r\r"
                   "Please try adding via the \"Add All\" button.");

// The dialog's result holds 30,000 characters, its closing NUL included.
inline constexpr qsizetype kChosenFilesResultLimit = 29'999;

// The length of the result text a choice makes: for one file its path; for
// several the folder, then each name preceded by one separator.
qsizetype ChosenFilesResultLength(const QStringList& paths);

// True when the choice is longer than the dialog's result can hold.
bool IsTooManyChosenFiles(const QStringList& paths);

// The rows to append for a choice, in the dialog's order: one file as
// returned; several as their folder, "/" and the name, with doubled
// separators collapsed (files in the root otherwise come out as "//name").
QStringList RowsOfChosenFiles(const QStringList& paths);

}  // namespace quillorn
