#pragma once

#include <QString>

namespace quillorn {

// The terminal the program was started from: its standard output and
// standard error. Texts are written in the program's code page, so a path
// printed is byte for byte the path on disk.
class Console {
 public:
  virtual ~Console() = default;

  // Writes text as given; a line carries its own "\n".
  virtual void writeOut(const QString& text) = 0;
  virtual void writeError(const QString& text) = 0;

  // True when standard error is a terminal, where a line may be redrawn in
  // place.
  virtual bool errorIsTerminal() = 0;

  // True when colour on standard output would be welcome: it is a terminal
  // and the user has not asked for no colour (NO_COLOR set and not empty).
  virtual bool outputTakesColour() { return false; }
};

// Standard output and standard error of this process.
class StandardConsole : public Console {
 public:
  void writeOut(const QString& text) override;
  void writeError(const QString& text) override;
  bool errorIsTerminal() override;
  bool outputTakesColour() override;
};

}  // namespace quillorn
