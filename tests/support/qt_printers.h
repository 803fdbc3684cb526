#pragma once

// Readable failure messages for Qt values. Included into every test file by
// the build, so that every test prints these types the same way.

#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
  *out << "bytes \"" << bytes.toStdString() << "\" (hex " << bytes.toHex(' ').toStdString() << ')';
}
