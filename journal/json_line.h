#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace quillorn {

// One JSON object written as one line, built field by field. Written by
// hand rather than through QJsonDocument: a run writes one per file, and
// this costs a small fraction of that.
class JsonLine {
 public:
  JsonLine& field(const char* key, const QString& value);
  JsonLine& field(const char* key, const char* value);
  JsonLine& field(const char* key, qint64 value);
  JsonLine& field(const char* key, bool value);
  // A nested object, already written.
  JsonLine& object(const char* key, const JsonLine& value);

  // The object, ending with "\n" when line is true.
  QByteArray text(bool line = true) const;

 private:
  void key(const char* name);
  QByteArray body_;
};

// The hash as 16 lower-case hex digits, and back; JSON's numbers do not
// hold 64 bits exactly.
QByteArray HexOfHash(quint64 hash);
quint64 HashOfHex(const QString& hex);

}  // namespace quillorn
