#include "platform_gui/qt_desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace quillorn {
namespace {

// How long opening a folder may keep the window waiting for an outcome.
constexpr int kOpenerWaitMilliseconds = 3000;

}  // namespace

void QtDesktop::openUrl(const QUrl& url) {
  // Hands the address to the desktop's opener and returns; its outcome is of
  // no interest to the program.
  QDesktopServices::openUrl(url);
}

bool QtDesktop::openFolder(const QString& folder) {
  const QString opener_program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener_program.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
  // xdg-open ends at once when the desktop's own opener took the folder,
  // and with a failure when nothing could open it; in a bare session it
  // runs the file manager itself and may not end for as long as that runs.
  // It belongs to the application, not to this call, so it may outlive it.
  auto* opener = new QProcess(qApp);
  QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
  opener->setStandardInputFile(QProcess::nullDevice());
  opener->start(opener_program, {folder});
  if (!opener->waitForStarted(kOpenerWaitMilliseconds)) {
    opener->deleteLater();
    return false;
  }
  if (!opener->waitForFinished(kOpenerWaitMilliseconds)) return true;
  return opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
}

QString QtDesktop::desktopFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString QtDesktop::homeFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

}  // namespace quillorn
