#pragma once

#include <QString>

namespace quillorn {

class Clock;
class Desktop;
class FileSystem;
class RandomSource;

// The folder the output folder field starts with when none was stored: the
// user's desktop folder when it exists, otherwise the home folder (a fresh
// account often has no desktop folder yet), with a final "/". Throws Failure
// InvalidArgument when neither folder exists.
QString GetDefaultOutputFolder(Desktop& desktop, FileSystem& files);

// Now and then, one start in a hundred, opens the product web site in the
// user's browser. The draw is seeded from the time of day.
void VisitWebSiteAtRandom(Clock& clock, RandomSource& random, Desktop& desktop);

}  // namespace quillorn
