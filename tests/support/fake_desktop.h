#pragma once

#include <QString>
#include <QUrl>
#include <vector>

#include "platform/desktop.h"

namespace quillorn::testing {

// A desktop that opens nothing: it records the addresses and folders it was
// asked to open, and answers with the folders and the outcome the test sets.
class FakeDesktop : public Desktop {
 public:
  std::vector<QUrl> opened;
  std::vector<QString> openedFolders;
  bool foldersOpen = true;  // what openFolder answers
  QString desktop;
  QString home;

  void openUrl(const QUrl& url) override { opened.push_back(url); }
  bool openFolder(const QString& folder) override {
    openedFolders.push_back(folder);
    return foldersOpen;
  }
  QString desktopFolder() override { return desktop; }
  QString homeFolder() override { return home; }
};

}  // namespace quillorn::testing
