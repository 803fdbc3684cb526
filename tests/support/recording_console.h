#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>

#include "platform/console.h"

namespace quillorn::testing {

// Keeps what was written to each stream; standard error is a terminal when
// the test says so.
class RecordingConsole : public Console {
 public:
  QString out;
  QString error;
  bool terminal = false;

  void writeOut(const QString& text) override { out += text; }
  void writeError(const QString& text) override { error += text; }
  bool errorIsTerminal() override { return terminal; }
  void writeOutBytes(QByteArrayView bytes) override { out += QString::fromUtf8(bytes); }
  // Standard input: `in`, handed out from its start.
  QByteArray in;
  qint64 readIn(char* buffer, qint64 max) override {
    const qint64 taken = std::min<qint64>(max, in.size() - inRead_);
    std::copy_n(in.constData() + inRead_, taken, buffer);
    inRead_ += taken;
    return taken;
  }

 private:
  qint64 inRead_ = 0;
};

}  // namespace quillorn::testing
