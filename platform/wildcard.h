#pragma once

#include <QStringView>

namespace quillorn {

// Matches a file name against a directory-search pattern: "*" stands for
// any run of characters (also none), "?" for exactly one character (a
// surrogate pair counts as one), everything else for itself with letter case
// respected, as Linux names are. "*.*" matches every name, also one without
// a dot, as the classic directory search does.
bool MatchesWildcard(QStringView name, QStringView pattern);

// True for a pattern that matches every name, so callers can skip matching.
bool MatchesEveryName(QStringView pattern);

}  // namespace quillorn
