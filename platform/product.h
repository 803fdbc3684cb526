#pragma once

#include <QString>

namespace quillorn {

// The product's own names and addresses, in one place.
inline const QString kProductTitle = QStringLiteral("Quillorn");
inline const QString kSupportAddress = QStringLiteral("support@quillorn.example");
inline const QString kProductWebSite = QStringLiteral("https://www.quillorn.example/");

}  // namespace quillorn
