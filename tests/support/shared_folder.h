#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>

namespace quillorn::testing {

// The user a test gives its planted links to: not the one running the
// tests (root, who may give its files away with lchown).
constexpr uid_t kOtherUser = 65534;

// A folder made inside a test's temporary folder with the mode and owner a
// test chooses; by default shared as /tmp is: sticky and writable by all.
class SharedFolder {
 public:
  explicit SharedFolder(const QString& path, mode_t mode = 01777, uid_t owner = ::geteuid())
      : path_(path) {
    made_ = QDir().mkpath(path) && ::chmod(native(path).constData(), mode) == 0 &&
            ::chown(native(path).constData(), owner, gid_t(-1)) == 0;
  }

  bool made() const { return made_; }
  QString path() const { return path_; }
  QString file(const QString& name) const { return path_ + u'/' + name; }

  // A symbolic link name -> target in the folder, owned by owner; its
  // path, or nothing when it could not be planted.
  QString plantLink(const QString& name, const QString& target, uid_t owner) const {
    const QByteArray link = native(file(name));
    if (::symlink(native(target).constData(), link.constData()) != 0) return {};
    if (::lchown(link.constData(), owner, gid_t(-1)) != 0) return {};
    return file(name);
  }

 private:
  static QByteArray native(const QString& path) { return QFile::encodeName(path); }

  QString path_;
  bool made_ = false;
};

}  // namespace quillorn::testing
