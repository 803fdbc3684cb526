#pragma once

#include <QString>

namespace quillorn {

// The title of the folder picker that chooses the output folder.
inline const QString kPickFolderPrompt = QStringLiteral("Please select folder:");

// Whether a folder the picker returned already ends with the separator, as
// only the root "/" does.
bool EndsWithSeparator(const QString& folder);

// The output folder field's text for a chosen folder: the folder with one
// final separator, so that file names can be appended directly.
QString OutputFolderFieldText(const QString& chosen_folder);

}  // namespace quillorn
