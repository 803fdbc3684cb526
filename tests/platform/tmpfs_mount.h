#pragma once

#include <sys/mount.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace quillorn::testing {

// A small tmpfs of its own, mounted while the object lives: a device apart
// from the rest, whose size makes a full disk real. Needs root, as the
// tests run.
class TmpfsMount {
 public:
  // more_options: further mount options, such as "nr_inodes=8,mode=1777".
  explicit TmpfsMount(const char* size = "1m", const char* more_options = nullptr) {
    QByteArray options = QByteArray("size=") + size;
    if (more_options) options += QByteArray(",") + more_options;
    mounted_ = ::mount("tmpfs", point().constData(), "tmpfs", 0, options.constData()) == 0;
  }
  ~TmpfsMount() {
    if (mounted_) ::umount2(point().constData(), MNT_DETACH);
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool isMounted() const { return mounted_; }
  QString path() const { return folder_.path(); }
  QString file(const QString& name) const { return folder_.filePath(name); }

 private:
  QByteArray point() const { return folder_.path().toLocal8Bit(); }

  QTemporaryDir folder_;
  bool mounted_ = false;
};

}  // namespace quillorn::testing
