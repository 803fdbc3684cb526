#pragma once

#include <QString>
#include <QUrl>

namespace quillorn {

// What the desktop around the program provides: the user's own programs for
// web pages and folders, and the user's folders.
class Desktop {
 public:
  virtual ~Desktop() = default;

  // Opens a web page or a folder in the user's own program for it; does not
  // wait and ignores the outcome.
  virtual void openUrl(const QUrl& url) = 0;

  // Opens a folder in the user's file manager. False when that is known to
  // have failed (no program to open folders with, or it gave up); true when
  // it opened, or is still at work after a short wait.
  virtual bool openFolder(const QString& folder) = 0;

  // The user's desktop and home folders; empty when unknown.
  virtual QString desktopFolder() = 0;
  virtual QString homeFolder() = 0;
};

}  // namespace quillorn
