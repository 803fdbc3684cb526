#pragma once

#include <QChar>
#include <QString>

namespace quillorn {

// The platform's path separator and the root of its one file tree.
inline constexpr QChar kPathSeparator = u'/';
inline const QString kRootFolder = QStringLiteral("/");

}  // namespace quillorn
