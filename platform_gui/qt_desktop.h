#pragma once

#include "platform/desktop.h"

namespace quillorn {

// The desktop as Qt sees it: the user's browser and file manager through
// QDesktopServices, folders from QStandardPaths.
class QtDesktop : public Desktop {
 public:
  void openUrl(const QUrl& url) override;
  QString desktopFolder() override;
  QString homeFolder() override;
};

}  // namespace quillorn
