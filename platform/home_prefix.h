#pragma once

#include <QString>

namespace quillorn {

// A typed folder with a leading "~" or "~/" read as the shell reads it:
// "~" is home, "~/x" is x in home. Any other text, "~name" among it, and
// any text while home is unknown (empty), is returned as it is.
QString ExpandHomePrefix(const QString& typed, const QString& home);

}  // namespace quillorn
