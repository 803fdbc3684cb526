#pragma once

#include <random>

#include "platform/desktop.h"

namespace quillorn {

// The desktop as Qt sees it: the user's browser and file manager through
// QDesktopServices, folders from QStandardPaths, local time and a seeded
// Mersenne Twister.
class QtDesktop : public Desktop {
 public:
  void openUrl(const QUrl& url) override;
  QString desktopFolder() override;
  QString homeFolder() override;
  int secondsSinceMidnight() override;
  void seedRandom(unsigned seed) override;
  double nextRandom() override;

 private:
  std::mt19937 generator_;
  std::uniform_real_distribution<double> unitInterval_{0.0, 1.0};
};

}  // namespace quillorn
