#pragma once

#include <QByteArray>
#include <memory>
#include <optional>

#include "platform/file_system.h"

namespace quillorn {

// A file system that reads through to another one but keeps what is
// written instead of writing it, so that a row can be read and transformed
// ahead of its turn and written only once the run has reached it.
class CapturingFileSystem : public FileSystem {
 public:
  explicit CapturingFileSystem(FileSystem& real) : real_(real) {}

  // The bytes the last write would have written, and where.
  const std::optional<QByteArray>& captured() const { return captured_; }
  const QString& capturedPath() const { return capturedPath_; }

  std::unique_ptr<SourceStream> openSource(const QString& path) override {
    return real_.openSource(path);
  }
  std::unique_ptr<OutputStream> openOutput(const QString& path) override {
    return std::make_unique<CapturedOutput>(*this, path);
  }

  std::optional<PathStatus> status(const QString& path) override { return real_.status(path); }
  std::optional<PathStatus> existingStatus(const QString& path) override {
    return real_.existingStatus(path);
  }
  QByteArray readWholeFile(const QString& path) override { return real_.readWholeFile(path); }
  void writeWholeFile(const QString& path, QByteArrayView bytes) override {
    capturedPath_ = path;
    captured_ = bytes.toByteArray();
  }
  int attributes(const QString& path) override { return real_.attributes(path); }
  QStringList subFolderNames(const QString& folder) override {
    return real_.subFolderNames(folder);
  }
  QStringList fileNamesMatching(const QString& folder, const QString& pattern) override {
    return real_.fileNamesMatching(folder, pattern);
  }
  QList<ListedFile> regularFilesMatching(const QString& folder, const QString& pattern) override {
    return real_.regularFilesMatching(folder, pattern);
  }
  bool isExistingFile(const QString& path) override { return real_.isExistingFile(path); }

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

  FileSystem& real_;
  std::optional<QByteArray> captured_;
  QString capturedPath_;
};

}  // namespace quillorn
