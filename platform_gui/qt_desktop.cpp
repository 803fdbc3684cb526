#include "platform_gui/qt_desktop.h"

#include <QDesktopServices>
#include <QStandardPaths>

namespace quillorn {

void QtDesktop::openUrl(const QUrl& url) {
  // Hands the address to the desktop's opener and returns; its outcome is of
  // no interest to the program.
  QDesktopServices::openUrl(url);
}

QString QtDesktop::desktopFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString QtDesktop::homeFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

}  // namespace quillorn
