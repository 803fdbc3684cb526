/*
 * Orders names without regard to case, and settles names that differ only in case by plain QString
 * comparison, so no two different names tie.
 */
#include "platform/name_order.h"

#include <algorithm>

namespace quillorn {

bool ComesFirstInScan(const QString& a, const QString& b) {
  const int folded = QString::compare(a, b, Qt::CaseInsensitive);
  return folded != 0 ? folded < 0 : a < b;
}

void SortNamesForScan(QStringList& names) {
  std::sort(names.begin(), names.end(), ComesFirstInScan);
}

}  // namespace quillorn
