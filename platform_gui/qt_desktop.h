#pragma once

#include "platform/desktop.h"

namespace quillorn {

// The desktop as Qt sees it: the user's browser and file manager through
// QDesktopServices (folders through xdg-open, whose outcome can be seen),
// folders from QStandardPaths.
class QtDesktop : public Desktop {
 public:
  void openUrl(const QUrl& url) override;
  bool openFolder(const QString& folder) override;
  QString desktopFolder() override;
  QString homeFolder() override;
};

}  // namespace quillorn
