#pragma once

// A real folder tree in a temporary folder, built from relative paths.

#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/file_system.h"

namespace quillorn::testing {

class FolderTree {
 public:
  // Qt cannot remove names that are not valid UTF-8, so the tree is removed
  // byte by byte before QTemporaryDir tries.
  ~FolderTree() {
    ::nftw(NativePath(root()).constData(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  }

  // The tree's root folder, without a final "/".
  QString root() const { return dir_.path(); }
  QString path(const QString& relative) const { return root() + u'/' + relative; }

  // Creates the folder and any missing parents; returns its full path.
  // Made through the code page, so names with raw bytes come out as given.
  QString folder(const QString& relative) const {
    const QString full = path(relative);
    for (qsizetype slash = full.indexOf(u'/', root().size() + 1); slash >= 0;
         slash = full.indexOf(u'/', slash + 1))
      ::mkdir(NativePath(full.left(slash)).constData(), 0700);
    ::mkdir(NativePath(full).constData(), 0700);
    return full;
  }

  // Creates a file with a little content, and its folder; returns its path.
  QString file(const QString& relative) const {
    const QString full = path(relative);
    if (relative.contains(u'/')) folder(relative.left(relative.lastIndexOf(u'/')));
    const int fd = ::open(NativePath(full).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      [[maybe_unused]] const auto written = ::write(fd, "text\r\n", 6);
      ::close(fd);
    }
    return full;
  }

  // A symbolic link at relative pointing to target (taken as given).
  QString link(const QString& relative, const QString& target) const {
    const QString full = path(relative);
    ::symlink(NativePath(target).constData(), NativePath(full).constData());
    return full;
  }

  QString fifo(const QString& relative) const {
    const QString full = path(relative);
    ::mkfifo(NativePath(full).constData(), 0600);
    return full;
  }

  // The paths relative to the root, for readable expectations.
  QStringList relative(const QStringList& paths) const {
    QStringList result;
    for (const QString& p : paths)
      result << (p.startsWith(root() + u'/') ? p.mid(root().size() + 1) : p);
    return result;
  }

 private:
  static int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    ::remove(path);
    return 0;
  }

  QTemporaryDir dir_;
};

}  // namespace quillorn::testing
