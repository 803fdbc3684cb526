#pragma once

#include <QByteArray>
#include <memory>
#include <optional>

#include "platform/file_system_wrapper.h"

namespace quillorn {

// A file system that reads through to another one but keeps what is
// written instead of writing it, so that a row can be read and transformed
// ahead of its turn and written only once the run has reached it. The row's
// source, opened beforehand, is read from that very open file each time it
// is asked for, as a stream or whole: what is kept comes from one file, the
// one whose status the look-ahead took.
class CapturingFileSystem : public FileSystemWrapper {
 public:
  CapturingFileSystem(FileSystem& real, QString source_path, std::unique_ptr<SourceStream> source)
      : FileSystemWrapper(real), sourcePath_(std::move(source_path)), source_(std::move(source)) {}

  // The bytes the last write would have written, where, and the source
  // permissions it was given.
  const std::optional<QByteArray>& captured() const { return captured_; }
  const QString& capturedPath() const { return capturedPath_; }
  SourcePermissions capturedSource() const { return capturedSource_; }

  std::unique_ptr<SourceStream> openSource(const QString& path) override;
  QByteArray readWholeFile(const QString& path) override;
  std::unique_ptr<OutputStream> openOutput(const QString& path,
                                           SourcePermissions source = std::nullopt) override;
  WriteOutcome writeWholeFile(const QString& path, QByteArrayView bytes,
                      SourcePermissions source = std::nullopt) override {
    capturedPath_ = path;
    captured_ = bytes.toByteArray();
    capturedSource_ = source;
    return {};  // nothing reached the disk
  }
  // What is written is kept in one place, for one row at a time.
  bool allowsConcurrentUse() const override { return false; }
  std::unique_ptr<StagedOutput> stageOutput(const QString&, QByteArrayView, SourcePermissions) override {
    return nullptr;  // nothing is written here
  }

 private:
  const QString sourcePath_;
  const std::unique_ptr<SourceStream> source_;
  std::optional<QByteArray> captured_;
  bool sourceRead_ = false;  // the source held has been read from, and must start again
  QString capturedPath_;
  SourcePermissions capturedSource_;
};

}  // namespace quillorn
