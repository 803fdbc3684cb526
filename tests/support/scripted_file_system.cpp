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
  if (it != listingFailures.constEnd()) throw Failure(*it);
  return FileSystemWrapper::subFolderNames(folder);
}

}  // namespace quillorn::testing
