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

  // The bytes the last write would have written, and where.
  const std::optional<QByteArray>& captured() const { return captured_; }
  const QString& capturedPath() const { return capturedPath_; }

  std::unique_ptr<OutputStream> openOutput(const QString& path) override {
    return std::make_unique<CapturedOutput>(*this, path);
  }
  void writeWholeFile(const QString& path, QByteArrayView bytes) override {
    capturedPath_ = path;
    captured_ = bytes.toByteArray();
  }
  // What is written is kept in one place, for one row at a time.
  bool allowsConcurrentUse() const override { return false; }

 private:
  // Gathers what is written and hands it over on commit.
  class CapturedOutput : public OutputStream {
   public:
    CapturedOutput(CapturingFileSystem& owner, QString path)
        : owner_(owner), path_(std::move(path)) {}
    void write(QByteArrayView piece) override { bytes_.append(piece); }
    void commit() override { owner_.writeWholeFile(path_, bytes_); }

   private:
    CapturingFileSystem& owner_;
    QString path_;
    QByteArray bytes_;
  };

  std::optional<QByteArray> captured_;
  QString capturedPath_;
};

}  // namespace quillorn
