#pragma once

#include <QString>

namespace quillorn {

class Desktop;
class FileSystem;

// The folder the output folder field starts with when none was stored: the
// user's desktop folder when it exists, otherwise the home folder (a fresh
// account often has no desktop folder yet), with a final "/". Throws Failure
// InvalidArgument when neither folder exists.
QString GetDefaultOutputFolder(Desktop& desktop, FileSystem& files);

// Now and then, one start in a hundred, opens the product web site in the
// user's browser. The draw is seeded from the time of day.
void VisitWebSiteAtRandom(Desktop& desktop);

}  // namespace quillorn
