/*
 * Each read or write runs its hook before delegating to the real file system, so a throwing hook
 * stops the call before any disk work. Staged outputs are wrapped so that the write hook fires
 * only when they are placed. Path kinds and folder listings are answered from the override tables
 * first.
 */
#include "tests/support/scripted_file_system.h"

namespace quillorn::testing {

QByteArray ScriptedFileSystem::readWholeFile(const QString& path) {
  if (beforeRead) beforeRead(path);
  return FileSystemWrapper::readWholeFile(path);
}

WriteOutcome ScriptedFileSystem::writeWholeFile(const QString& path, QByteArrayView bytes,
                                        SourcePermissions source) {
  if (beforeWrite) beforeWrite(path);
  return FileSystemWrapper::writeWholeFile(path, bytes, source);
}

std::unique_ptr<SourceStream> ScriptedFileSystem::openSource(const QString& path) {
  if (beforeRead) beforeRead(path);
  return FileSystemWrapper::openSource(path);
}

namespace {

// Runs beforeWrite just before placing, reading the hook through its owner as it stands at that
// moment.
class HookedStagedOutput : public StagedOutput {
 public:
  HookedStagedOutput(ScriptedFileSystem& owner, QString path, std::unique_ptr<StagedOutput> staged)
      : owner_(owner), path_(std::move(path)), staged_(std::move(staged)) {}
  std::optional<WriteOutcome> place() override {
    if (owner_.beforeWrite) owner_.beforeWrite(path_);
    return staged_->place();
  }

 private:
  // A reference, so the file system must outlive every staged output it hands out.
  ScriptedFileSystem& owner_;
  QString path_;
  std::unique_ptr<StagedOutput> staged_;
};

}  // namespace

// Runs on a worker: beforeWrite is not read here, only when placing.
std::unique_ptr<StagedOutput> ScriptedFileSystem::stageOutput(const QString& path, QByteArrayView bytes,
                                                              SourcePermissions source) {
  std::unique_ptr<StagedOutput> staged = FileSystemWrapper::stageOutput(path, bytes, source);
  // A failed staging stays null instead of being wrapped.
  if (!staged) return nullptr;
  return std::make_unique<HookedStagedOutput>(*this, path, std::move(staged));
}

std::unique_ptr<OutputStream> ScriptedFileSystem::openOutput(const QString& path,
                                                             SourcePermissions source) {
  if (beforeWrite) beforeWrite(path);
  return FileSystemWrapper::openOutput(path, source);
}

PathKind ScriptedFileSystem::pathKind(const QString& path) {
  const auto it = kindOverrides.constFind(path);
  return it != kindOverrides.constEnd() ? *it : FileSystemWrapper::pathKind(path);
}

QStringList ScriptedFileSystem::subFolderNames(const QString& folder) {
  const auto it = listingFailures.constFind(folder);
  // The failure is not removed from the table, so every listing of that folder throws, not just
  // the first.
  if (it != listingFailures.constEnd()) throw Failure(*it);
  return FileSystemWrapper::subFolderNames(folder);
}

}  // namespace quillorn::testing
