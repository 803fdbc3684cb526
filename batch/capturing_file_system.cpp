#include "batch/capturing_file_system.h"

#include <new>

#include "platform/failure.h"
#include "platform/real_file_system.h"

namespace quillorn {
namespace {

// The source held open, from its first byte, each time it is opened; it
// stays with the file system that holds it.
class ReopenedSource : public SourceStream {
 public:
  ReopenedSource(SourceStream& source, bool read_before) : source_(source) {
    if (read_before) source_.rewind();
  }
  qint64 read(char* buffer, qint64 max) override { return source_.read(buffer, max); }
  void rewind() override { source_.rewind(); }
  std::optional<PathStatus> status() const override { return source_.status(); }
  std::optional<PathStatus> statusWhenOpened() const override { return source_.statusWhenOpened(); }

 private:
  SourceStream& source_;
};

// Gathers what is written and hands it over on commit.
class CapturedOutput : public OutputStream {
 public:
  CapturedOutput(CapturingFileSystem& owner, QString path, SourcePermissions source)
      : owner_(owner), path_(std::move(path)), source_(source) {}
  void write(QByteArrayView piece) override { bytes_.append(piece); }
  WriteOutcome commit() override { return owner_.writeWholeFile(path_, bytes_, source_); }

 private:
  CapturingFileSystem& owner_;
  QString path_;
  SourcePermissions source_;
  QByteArray bytes_;
};

// The whole of source from its first byte, refused as a whole read of the
// disk would refuse it.
QByteArray ReadWhole(SourceStream& source) {
  const std::optional<PathStatus> status = source.status();
  const qint64 size = status ? status->size : 0;
  if (size > LargestReadableFile()) throw Failure(FailureKind::OutOfMemory);
  constexpr qint64 kPiece = 65536;
  source.rewind();
  try {
    QByteArray bytes;
    bytes.reserve(size + kPiece);  // the last read, finding the end, needs its room too
    for (;;) {
      const qint64 had = bytes.size();
      bytes.resize(had + kPiece);
      const qint64 got = source.read(bytes.data() + had, kPiece);
      bytes.truncate(had + got);
      if (got == 0) return bytes;
    }
  } catch (const std::bad_alloc&) {
    throw Failure(FailureKind::OutOfMemory);
  }
}

}  // namespace

std::unique_ptr<SourceStream> CapturingFileSystem::openSource(const QString& path) {
  if (path != sourcePath_ || !source_) return FileSystemWrapper::openSource(path);
  auto reopened = std::make_unique<ReopenedSource>(*source_, sourceRead_);
  sourceRead_ = true;
  return reopened;
}

QByteArray CapturingFileSystem::readWholeFile(const QString& path) {
  if (path != sourcePath_ || !source_) return FileSystemWrapper::readWholeFile(path);
  sourceRead_ = true;
  return ReadWhole(*source_);
}

std::unique_ptr<OutputStream> CapturingFileSystem::openOutput(const QString& path,
                                                              SourcePermissions source) {
  return std::make_unique<CapturedOutput>(*this, path, source);
}

}  // namespace quillorn
