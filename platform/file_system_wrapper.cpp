/*
 * Forwards every call unchanged to the FileSystem held in target_ and returns its result as it
 * comes back, so a derived class overrides only the calls it alters and every other call reaches
 * the wrapped file system. The wrapper keeps no state of its own: the rule set through
 * setOldVersionRule, the run begun and ended through beginRun and endRun, and the answer on
 * concurrent use all live in the target. target_ is a reference, so the wrapper does not own the
 * wrapped file system, which must outlive it.
 */
#include "platform/file_system_wrapper.h"

namespace quillorn {

std::optional<PathStatus> FileSystemWrapper::status(const QString& path) {
  return target_.status(path);
}

QByteArray FileSystemWrapper::readWholeFile(const QString& path) {
  return target_.readWholeFile(path);
}

WriteOutcome FileSystemWrapper::writeWholeFile(const QString& path, QByteArrayView bytes,
                                       SourcePermissions source) {
  // The default for source is taken from the declaration of the static type at the call, so a
  // caller going through FileSystemWrapper gets the std::nullopt declared in its header.
  return target_.writeWholeFile(path, bytes, source);
}

std::unique_ptr<SourceStream> FileSystemWrapper::openSource(const QString& path) {
  return target_.openSource(path);
}

std::unique_ptr<OutputStream> FileSystemWrapper::openOutput(const QString& path,
                                                            SourcePermissions source) {
  return target_.openOutput(path, source);
}

void FileSystemWrapper::makeFoldersBelow(const QString& folder, const QString& below) {
  target_.makeFoldersBelow(folder, below);
}

PathKind FileSystemWrapper::pathKind(const QString& path) { return target_.pathKind(path); }

QStringList FileSystemWrapper::subFolderNames(const QString& folder) {
  return target_.subFolderNames(folder);
}

QList<ListedFile> FileSystemWrapper::regularFilesMatching(const QString& folder,
                                                          const QString& pattern) {
  return target_.regularFilesMatching(folder, pattern);
}

bool FileSystemWrapper::allowsConcurrentUse() const { return target_.allowsConcurrentUse(); }

void FileSystemWrapper::setOldVersionRule(OldVersionRule rule) { target_.setOldVersionRule(rule); }
void FileSystemWrapper::beginRun() { target_.beginRun(); }
void FileSystemWrapper::endRun() { target_.endRun(); }
std::unique_ptr<StagedOutput> FileSystemWrapper::stageOutput(const QString& path, QByteArrayView bytes,
                                                             SourcePermissions source) {
  return target_.stageOutput(path, bytes, source);
}

bool FileSystemWrapper::checkExistingOutputsWith(const ExistingOutputCheck* check) {
  return target_.checkExistingOutputsWith(check);
}

}  // namespace quillorn
