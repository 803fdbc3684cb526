#include "journal/json_line.h"

namespace quillorn {
namespace {

void AppendCodeUnitEscape(QByteArray& out, char16_t unit) {
  static const char kHex[] = "0123456789abcdef";
  out.append("\\u");
  for (int shift = 12; shift >= 0; shift -= 4) out.append(kHex[(unit >> shift) & 0xf]);
}

// Appends text as a JSON string: UTF-8 for every character, \uXXXX for
// control characters and for a lone surrogate, which stands for a byte of
// a file name that is not UTF-8 and must come back as exactly that.
void AppendEscaped(QByteArray& out, QStringView text) {
  out.append('"');
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (unit == u'"' || unit == u'\\') {
      out.append('\\').append(char(unit));
    } else if (unit < 0x20 || unit == 0x7f) {
      AppendCodeUnitEscape(out, unit);
    } else if (unit < 0x80) {
      out.append(char(unit));
    } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
               QChar::isLowSurrogate(text[i + 1].unicode())) {
      out.append(text.sliced(i, 2).toUtf8());
      ++i;
    } else if (QChar::isSurrogate(unit)) {
      AppendCodeUnitEscape(out, unit);
    } else {
      out.append(text.sliced(i, 1).toUtf8());
    }
  }
  out.append('"');
}

}  // namespace

void JsonLine::key(const char* name) {
  if (!body_.isEmpty()) body_.append(',');
  body_.append('"').append(name).append("\":");
}

JsonLine& JsonLine::field(const char* name, const QString& value) {
  key(name);
  AppendEscaped(body_, value);
  return *this;
}

JsonLine& JsonLine::field(const char* name, const char* value) {
  key(name);
  AppendEscaped(body_, QString::fromUtf8(value));
  return *this;
}

JsonLine& JsonLine::field(const char* name, qint64 value) {
  key(name);
  body_.append(QByteArray::number(value));
  return *this;
}

JsonLine& JsonLine::field(const char* name, bool value) {
  key(name);
  body_.append(value ? "true" : "false");
  return *this;
}

JsonLine& JsonLine::object(const char* name, const JsonLine& value) {
  key(name);
  body_.append(value.text(false));
  return *this;
}

QByteArray JsonLine::text(bool line) const {
  QByteArray out;
  out.reserve(body_.size() + 3);
  out.append('{').append(body_).append('}');
  if (line) out.append('\n');
  return out;
}

QByteArray HexOfHash(quint64 hash) { return QByteArray::number(hash, 16).rightJustified(16, '0'); }

quint64 HashOfHex(const QString& hex) { return hex.toULongLong(nullptr, 16); }

}  // namespace quillorn
