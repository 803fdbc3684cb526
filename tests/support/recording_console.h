#pragma once

#include <QString>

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
};

}  // namespace quillorn::testing
