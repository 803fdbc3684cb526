#include "platform/scan_limits.h"

#include "platform/code_page.h"
#include "platform/paths.h"

namespace quillorn {

bool FitsPathLimit(const QString& path) {
  // Every UTF-16 unit needs at least one byte, so most paths are decided
  // without encoding them.
  if (path.size() >= kPathLimitBytes) return false;
  if (path.size() * 3 < kPathLimitBytes) return true;
  return EncodeLosslessUtf8(path).size() < kPathLimitBytes;
}

bool IsRootFolder(const QString& path) {
  if (path.isEmpty()) return false;
  for (const QChar c : path)
    if (c != kPathSeparator) return false;
  return true;
}

}  // namespace quillorn
