/*
 * Gives the output folder field exactly one final separator.
 */
#include "shell/output_folder.h"

#include "platform/paths.h"

namespace quillorn {

bool EndsWithSeparator(const QString& folder) { return folder.endsWith(kPathSeparator); }

QString OutputFolderFieldText(const QString& chosen_folder) {
  return EndsWithSeparator(chosen_folder) ? chosen_folder : chosen_folder + kPathSeparator;
}

}  // namespace quillorn
