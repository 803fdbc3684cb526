#pragma once

#include <QByteArrayView>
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

  // Bytes for standard output exactly as given (a file's content in a
  // filter).
  virtual void writeOutBytes(QByteArrayView bytes) = 0;
  // Reads up to max bytes of standard input into buffer; 0 at its end.
  // Throws Failure.
  virtual qint64 readIn(char* buffer, qint64 max) = 0;

  // Writes out whatever is still buffered; false when anything written to
  // either stream was lost (a full disk, a closed pipe), so that the exit
  // status can tell.
  virtual bool finish() { return true; }
};

// Standard output and standard error of this process.
class StandardConsole : public Console {
 public:
  void writeOut(const QString& text) override;
  void writeError(const QString& text) override;
  bool errorIsTerminal() override;
  bool outputTakesColour() override;
  void writeOutBytes(QByteArrayView bytes) override;
  qint64 readIn(char* buffer, qint64 max) override;
  bool finish() override;

 private:
  bool lost_ = false;
};

// The whole content of the file at path, read as a stream to its end, so a
// pipe or a process substitution (/dev/fd/N) is read like a file. Throws
// Failure.
QByteArray ReadWholeStream(const QString& path);

}  // namespace quillorn
