/*
 * Cleans joined paths and tests folder names for characters the scan avoids. Both scan the string
 * once, and HasUnsafeChars decodes surrogate pairs into code points before testing them.
 */
#include "file_list/path_rules.h"

#include "platform/paths.h"

namespace quillorn {
namespace {

constexpr char32_t kUnrepresentable = u'?';

bool IsUnsafeCode(char32_t code) {
  return code < 32 || (code >= 127 && code <= 159) || code == kUnrepresentable;
}

}  // namespace

QString NormalizePath(const QString& path) {
  const QString pair(2, kPathSeparator);
  if (!path.contains(pair)) return path;
  QString cleaned = path;
  // QString::replace works from left to right without overlap.
  return cleaned.replace(pair, QString(kPathSeparator));
}

bool HasUnsafeChars(QStringView name) {
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar unit = name[i];
    char32_t code = unit.unicode();
    // A valid pair counts as one character, so a code point above U+FFFF passes, and its low half
    // is skipped.
    if (unit.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
      code = QChar::surrogateToUcs4(unit, name[i + 1]);
      ++i;
    } else if (unit.isSurrogate()) {
      code = kUnrepresentable;  // also the raw-byte units U+DC80..U+DCFF
    }
    if (IsUnsafeCode(code)) return true;
  }
  return false;
}

}  // namespace quillorn
