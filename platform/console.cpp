#include "platform/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/code_page.h"
#include "platform/failure.h"
#include "platform/file_system.h"

namespace quillorn {
namespace {

// False when some of the bytes could not be written.
bool WriteTo(std::FILE* stream, QByteArrayView bytes) {
  if (bytes.isEmpty()) return true;
  return std::fwrite(bytes.data(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
}

qint64 ReadFrom(int fd, char* buffer, qint64 max) {
  for (;;) {
    const ssize_t read = ::read(fd, buffer, size_t(max));
    if (read >= 0) return read;
    if (errno != EINTR) ThrowErrno(errno);
  }
}

}  // namespace

// Standard output stays buffered, which matters for a dry run that prints a
// line per file; standard error is unbuffered by the C library.
void StandardConsole::writeOut(const QString& text) {
  if (!WriteTo(stdout, EncodeLosslessUtf8(text))) lost_ = true;
}

void StandardConsole::writeOutBytes(QByteArrayView bytes) {
  if (!WriteTo(stdout, bytes)) lost_ = true;
}

void StandardConsole::writeError(const QString& text) {
  if (std::fflush(stdout) != 0) lost_ = true;  // keeps the two streams in order on one terminal
  if (!WriteTo(stderr, EncodeLosslessUtf8(text))) lost_ = true;
}

qint64 StandardConsole::readIn(char* buffer, qint64 max) {
  return ReadFrom(STDIN_FILENO, buffer, max);
}

bool StandardConsole::finish() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) lost_ = true;
  if (std::fflush(stderr) != 0 || std::ferror(stderr)) lost_ = true;
  return !lost_;
}

bool StandardConsole::errorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

bool StandardConsole::outputTakesColour() {
  return ::isatty(STDOUT_FILENO) == 1 && qEnvironmentVariableIsEmpty("NO_COLOR");
}

QByteArray ReadWholeStream(const QString& path) {
  const int fd = ::open(NativePath(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno);
  QByteArray content;
  char buffer[64 * 1024];
  try {
    for (;;) {
      const qint64 read = ReadFrom(fd, buffer, sizeof buffer);
      if (read == 0) break;
      content.append(buffer, read);
    }
  } catch (const Failure&) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return content;
}

}  // namespace quillorn
