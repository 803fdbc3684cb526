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
  JsonLine();

  JsonLine& field(const char* key, const QString& value);
  // value: the program's own word, plain ASCII.
  JsonLine& field(const char* key, const char* value);
  JsonLine& field(const char* key, const QByteArray& ascii) { return field(key, ascii.constData()); }
  JsonLine& field(const char* key, qint64 value);
  JsonLine& field(const char* key, bool value);
  // A nested object, already written.
  JsonLine& object(const char* key, const JsonLine& value);

  // The object as one line, ending with "\n"; the builder is used up.
  QByteArray text();

 private:
  void key(const char* name);
  QByteArray body_;
};

// The hash as 16 lower-case hex digits, and back; JSON's numbers do not
// hold 64 bits exactly.
QByteArray HexOfHash(quint64 hash);
quint64 HashOfHex(const QString& hex);

}  // namespace quillorn
