#pragma once

#include <QString>
#include <QUrl>

namespace quillorn {

// What the desktop around the program provides.
class Desktop {
 public:
  virtual ~Desktop() = default;

  // Opens a web page or a folder in the user's own program for it; does not
  // wait and ignores the outcome.
  virtual void openUrl(const QUrl& url) = 0;

  // The user's desktop and home folders; empty when unknown.
  virtual QString desktopFolder() = 0;
  virtual QString homeFolder() = 0;

  // Seconds since midnight, local time.
  virtual int secondsSinceMidnight() = 0;

  // A pseudo-random generator: seed, then numbers in [0, 1).
  virtual void seedRandom(unsigned seed) = 0;
  virtual double nextRandom() = 0;
};

}  // namespace quillorn
