#include "platform/home_prefix.h"

#include "platform/paths.h"

namespace quillorn {

QString ExpandHomePrefix(const QString& typed, const QString& home) {
  if (home.isEmpty() || !typed.startsWith(u'~')) return typed;
  if (typed.size() == 1) return home;
  if (typed.at(1) != kPathSeparator) return typed;
  // "~/x" and "~//x" alike; a home of "/" gives "/x", not "//x".
  QString rest = typed.mid(1);
  while (rest.startsWith(kPathSeparator)) rest.remove(0, 1);
  QString base = home;
  while (base.size() > 1 && base.endsWith(kPathSeparator)) base.chop(1);
  if (!base.endsWith(kPathSeparator)) base += kPathSeparator;
  return base + rest;
}

}  // namespace quillorn
