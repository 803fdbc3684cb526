#include "platform/wildcard.h"

namespace quillorn {
namespace {

// Length in code units of the character starting at index i.
qsizetype CharacterLength(QStringView text, qsizetype i) {
  return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

}  // namespace

bool MatchesEveryName(QStringView pattern) {
  return pattern == u"*" || pattern == u"*.*";
}

bool MatchesWildcard(QStringView name, QStringView pattern) {
  if (MatchesEveryName(pattern)) return true;
  // Greedy matching that remembers the last "*" and, on a mismatch, lets it
  // swallow one more character; linear for the usual one-star patterns.
  qsizetype n = 0;
  qsizetype p = 0;
  qsizetype star = -1;
  qsizetype starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      starName = n;
    } else if (p < pattern.size() && pattern[p] == u'?') {
      n += CharacterLength(name, n);
      ++p;
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++n;
      ++p;
    } else if (star >= 0) {
      p = star + 1;
      starName += CharacterLength(name, starName);
      n = starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

}  // namespace quillorn
