/*
 * Supplies start-up defaults: the output folder, tried as the desktop folder and then the home
 * folder with a final slash, and a time-seeded draw that may open the product web site.
 */
#include "shell/start_up.h"

#include <QUrl>

#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/failure.h"
#include "platform/path_tests.h"
#include "platform/product.h"
#include "platform/random_source.h"

namespace quillorn {

namespace {

// The draw, from 1 to 100, on which the web site is opened.
constexpr int kWebSiteDraw = 7;

QString WithFinalSlash(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace

QString GetDefaultOutputFolder(Desktop& desktop, FileSystem& files) {
  for (const QString& folder : {desktop.desktopFolder(), desktop.homeFolder()})
    if (FolderExists(files, folder)) return WithFinalSlash(folder);
  throw Failure(FailureKind::InvalidArgument);
}

void VisitWebSiteAtRandom(Clock& clock, RandomSource& random, Desktop& desktop) {
  random.seed(static_cast<unsigned>(clock.secondsSinceMidnight()));
  // With next() returning 0.063, 6.3 truncates to 6 and the draw is 7, which opens the site.
  const int draw = static_cast<int>(random.next() * 100) + 1;
  if (draw == kWebSiteDraw) desktop.openUrl(QUrl(kProductWebSite));
}

}  // namespace quillorn
