/*
 * Turns a name into its UTF-8 bytes and returns it untouched when every sequence decodes and none
 * is a control. Otherwise it rebuilds the name inside $'...', escaping only the bytes a plain copy
 * would misrepresent.
 */
#include "cli/quoted_name.h"

#include <QByteArray>

#include "platform/code_page.h"

namespace quillorn {
namespace {

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// True when the name can be printed as it is.
bool PrintsPlainly(const QByteArray& bytes) {
  // A plain name beginning with $' would look like a quoted one, so it is quoted itself to keep
  // the two apart.
  if (bytes.startsWith("$'")) return false;
  for (qsizetype at = 0; at < bytes.size();) {
    char32_t code = 0;
    const int length = Utf8SequenceAt(bytes, at, code);
    if (length == 0 || IsControl(code)) return false;
    at += length;
  }
  return true;
}

QString HexEscape(unsigned char byte) {
  return QStringLiteral("\\x") + QString::number(byte, 16).rightJustified(2, u'0').toUpper();
}

}  // namespace

QString QuotedName(const QString& name) {
  const QByteArray bytes = EncodeLosslessUtf8(name);
  if (PrintsPlainly(bytes)) return name;
  QString quoted = QStringLiteral("$'");
  for (qsizetype at = 0; at < bytes.size();) {
    char32_t code = 0;
    const int length = Utf8SequenceAt(bytes, at, code);
    if (length == 0 || IsControl(code)) {
      // A byte that starts no valid sequence is escaped alone and the scan resumes at the next
      // byte. A control's whole sequence is escaped, so U+0085 comes out as \xC2\x85.
      const int taken = length == 0 ? 1 : length;
      for (int i = 0; i < taken; ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(at + i));
        switch (byte) {
          case '\t': quoted += QStringLiteral("\\t"); break;
          case '\n': quoted += QStringLiteral("\\n"); break;
          case '\r': quoted += QStringLiteral("\\r"); break;
          default: quoted += HexEscape(byte);
        }
      }
      at += taken;
      continue;
    }
    // These two are escaped so the shell reads them as themselves rather than as an escape or the
    // closing quote.
    if (code == u'\\')
      quoted += QStringLiteral("\\\\");
    else if (code == u'\'')
      quoted += QStringLiteral("\\'");
    else
      quoted += QString::fromUtf8(bytes.constData() + at, length);
    at += length;
  }
  return quoted + u'\'';
}

}  // namespace quillorn
