#pragma once

#include <sys/mount.h>

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace quillorn::testing {

// A folder shown again at a mount point of its own while the object lives:
// the same disk, another mount. Needs root, as the tests run.
class BindMount {
 public:
  explicit BindMount(const QString& source) {
    mounted_ = ::mount(source.toLocal8Bit().constData(), point_.path().toLocal8Bit().constData(),
                       nullptr, MS_BIND, nullptr) == 0;
  }
  ~BindMount() {
    if (mounted_) ::umount2(point_.path().toLocal8Bit().constData(), MNT_DETACH);
  }
  BindMount(const BindMount&) = delete;
  BindMount& operator=(const BindMount&) = delete;

  bool isMounted() const { return mounted_; }
  QString path() const { return point_.path(); }

 private:
  QTemporaryDir point_;
  bool mounted_ = false;
};

// A folder shown through bindfs, a FUSE file system: no RENAME_EXCHANGE,
// as with sshfs, rclone or gvfs. isMounted() is false where bindfs or
// /dev/fuse is missing.
class BindfsMount {
 public:
  explicit BindfsMount(const QString& source) {
    if (QStandardPaths::findExecutable("bindfs").isEmpty()) return;
    mounted_ = QProcess::execute("bindfs", {"--no-allow-other", source, point_.path()}) == 0;
  }
  ~BindfsMount() {
    if (mounted_) ::umount2(point_.path().toLocal8Bit().constData(), MNT_DETACH);
  }
  BindfsMount(const BindfsMount&) = delete;
  BindfsMount& operator=(const BindfsMount&) = delete;

  bool isMounted() const { return mounted_; }
  QString path() const { return point_.path(); }

 private:
  QTemporaryDir point_;
  bool mounted_ = false;
};

}  // namespace quillorn::testing
