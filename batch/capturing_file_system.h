#pragma once

#include <QByteArray>
#include <memory>
#include <optional>

#include "platform/file_system_wrapper.h"

namespace quillorn {

// A file system that reads through to another one but keeps what is
// written instead of writing it, so that a row can be read and transformed
// ahead of its turn and written only once the run has reached it.
class CapturingFileSystem : public FileSystemWrapper {
 public:
  explicit CapturingFileSystem(FileSystem& real) : FileSystemWrapper(real) {}

  // The bytes the last write would have written, where, and the source
  // permissions it was given.
  const std::optional<QByteArray>& captured() const { return captured_; }
  const QString& capturedPath() const { return capturedPath_; }
  SourcePermissions capturedSource() const { return capturedSource_; }

  std::unique_ptr<OutputStream> openOutput(const QString& path,
                                           SourcePermissions source = std::nullopt) override {
    return std::make_unique<CapturedOutput>(*this, path, source);
  }
  void writeWholeFile(const QString& path, QByteArrayView bytes,
                      SourcePermissions source = std::nullopt) override {
    capturedPath_ = path;
    captured_ = bytes.toByteArray();
    capturedSource_ = source;
  }
  // What is written is kept in one place, for one row at a time.
  bool allowsConcurrentUse() const override { return false; }

 private:
  // Gathers what is written and hands it over on commit.
  class CapturedOutput : public OutputStream {
   public:
    CapturedOutput(CapturingFileSystem& owner, QString path, SourcePermissions source)
        : owner_(owner), path_(std::move(path)), source_(source) {}
    void write(QByteArrayView piece) override { bytes_.append(piece); }
    void commit() override { owner_.writeWholeFile(path_, bytes_, source_); }

   private:
    CapturingFileSystem& owner_;
    QString path_;
    SourcePermissions source_;
    QByteArray bytes_;
  };

  std::optional<QByteArray> captured_;
  QString capturedPath_;
  SourcePermissions capturedSource_;
};

}  // namespace quillorn
