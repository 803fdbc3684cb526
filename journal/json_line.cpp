#include "journal/json_line.h"

#include <utility>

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
bool NeedsEscaping(QStringView text) {
  for (const QChar c : text) {
    const char16_t unit = c.unicode();
    if (unit < 0x20 || unit == u'"' || unit == u'\\' || unit == 0x7f || QChar::isSurrogate(unit))
      return true;
  }
  return false;
}

void AppendEscaped(QByteArray& out, QStringView text) {
  out.append('"');
  // Most paths need no escape at all: one conversion, no character loop.
  if (!NeedsEscaping(text)) {
    out.append(text.toUtf8()).append('"');
    return;
  }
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

JsonLine::JsonLine() {
  body_.reserve(512);
  body_.append('{');
}

void JsonLine::key(const char* name) {
  if (body_.size() > 1) body_.append(',');
  body_.append('"').append(name).append("\":");
}

JsonLine& JsonLine::field(const char* name, const QString& value) {
  key(name);
  AppendEscaped(body_, value);
  return *this;
}

JsonLine& JsonLine::field(const char* name, const char* value) {
  key(name);
  // The program's own words: plain ASCII that needs no escape.
  body_.append('"').append(value).append('"');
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
  body_.append(value.body_).append('}');
  return *this;
}

QByteArray JsonLine::text() {
  body_.append("}\n");
  return std::move(body_);
}

QByteArray HexOfHash(quint64 hash) {
  static const char kHex[] = "0123456789abcdef";
  QByteArray hex(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) hex[i] = kHex[hash & 0xf];
  return hex;
}

quint64 HashOfHex(const QString& hex) { return hex.toULongLong(nullptr, 16); }

}  // namespace quillorn
