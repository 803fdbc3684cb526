#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace quillorn::testing {

// An empty user configuration folder for the settings store while it lives.
// QSettings reads $XDG_CONFIG_HOME only once per process, so the folder is
// set directly and put back afterwards.
class PrivateConfigFolder {
 public:
  PrivateConfigFolder() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
  }
  ~PrivateConfigFolder() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  }
  PrivateConfigFolder(const PrivateConfigFolder&) = delete;
  PrivateConfigFolder& operator=(const PrivateConfigFolder&) = delete;

  bool isValid() const { return folder_.isValid(); }
  QString path() const { return folder_.path(); }
  QString filePath(const QString& name) const { return folder_.filePath(name); }
  // The store's own file.
  QString iniPath() const { return filePath(QStringLiteral("Kestrune/Kestrune.ini")); }

 private:
  QTemporaryDir folder_;
};

}  // namespace quillorn::testing
