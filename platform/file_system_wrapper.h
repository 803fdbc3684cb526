#pragma once

#include "platform/file_system.h"

namespace quillorn {

// A file system that hands every call on to another one. Doubles and
// decorators derive from it and override only the calls they change; the
// rest reach the wrapped file system untouched.
class FileSystemWrapper : public FileSystem {
 public:
  explicit FileSystemWrapper(FileSystem& target) : target_(target) {}

  std::optional<PathStatus> status(const QString& path) override;
  QByteArray readWholeFile(const QString& path) override;
  WriteOutcome writeWholeFile(const QString& path, QByteArrayView bytes,
                      SourcePermissions source = std::nullopt) override;
  std::unique_ptr<SourceStream> openSource(const QString& path) override;
  std::unique_ptr<OutputStream> openOutput(const QString& path,
                                           SourcePermissions source = std::nullopt) override;
  void makeFoldersBelow(const QString& folder, const QString& below) override;
  PathKind pathKind(const QString& path) override;
  QStringList subFolderNames(const QString& folder) override;
  QList<ListedFile> regularFilesMatching(const QString& folder, const QString& pattern) override;
  void setOldVersionRule(OldVersionRule rule) override;
  void beginRun() override;
  void endRun() override;
  bool allowsConcurrentUse() const override;
  bool checkExistingOutputsWith(const ExistingOutputCheck* check) override;
  std::unique_ptr<StagedOutput> stageOutput(const QString& path, QByteArrayView bytes,
                                            SourcePermissions source) override;

 private:
  FileSystem& target_;
};

}  // namespace quillorn
