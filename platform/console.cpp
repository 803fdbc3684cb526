#include "platform/console.h"

#include <unistd.h>

#include <cstdio>

#include "platform/code_page.h"

namespace quillorn {
namespace {

void WriteTo(std::FILE* stream, const QString& text) {
  const QByteArray bytes = EncodeLosslessUtf8(text);
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

}  // namespace

// Standard output stays buffered, which matters for a dry run that prints a
// line per file; standard error is unbuffered by the C library.
void StandardConsole::writeOut(const QString& text) { WriteTo(stdout, text); }

void StandardConsole::writeError(const QString& text) {
  std::fflush(stdout);  // keeps the two streams in order on one terminal
  WriteTo(stderr, text);
}

bool StandardConsole::errorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

bool StandardConsole::outputTakesColour() {
  return ::isatty(STDOUT_FILENO) == 1 && qEnvironmentVariableIsEmpty("NO_COLOR");
}

}  // namespace quillorn
