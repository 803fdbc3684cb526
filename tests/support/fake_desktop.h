#pragma once

#include <QString>
#include <QUrl>
#include <vector>

#include "platform/desktop.h"

namespace quillorn::testing {

// A desktop that opens nothing: it records the addresses it was asked to
// open and answers with the folders the test sets.
class FakeDesktop : public Desktop {
 public:
  std::vector<QUrl> opened;
  QString desktop;
  QString home;

  void openUrl(const QUrl& url) override { opened.push_back(url); }
  QString desktopFolder() override { return desktop; }
  QString homeFolder() override { return home; }
};

}  // namespace quillorn::testing
