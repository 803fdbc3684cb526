#include "tests/support/scripted_file_system.h"

namespace quillorn::testing {

QByteArray ScriptedFileSystem::readWholeFile(const QString& path) {
  if (beforeRead) beforeRead(path);
  return FileSystemWrapper::readWholeFile(path);
}

void ScriptedFileSystem::writeWholeFile(const QString& path, QByteArrayView bytes) {
  if (beforeWrite) beforeWrite(path);
  FileSystemWrapper::writeWholeFile(path, bytes);
}

std::unique_ptr<SourceStream> ScriptedFileSystem::openSource(const QString& path) {
  if (beforeRead) beforeRead(path);
  return FileSystemWrapper::openSource(path);
}

std::unique_ptr<OutputStream> ScriptedFileSystem::openOutput(const QString& path) {
  if (beforeWrite) beforeWrite(path);
  return FileSystemWrapper::openOutput(path);
}

int ScriptedFileSystem::attributes(const QString& path) {
  const auto it = attributeOverrides.constFind(path);
  return it != attributeOverrides.constEnd() ? *it : FileSystemWrapper::attributes(path);
}

QStringList ScriptedFileSystem::subFolderNames(const QString& folder) {
  const auto it = listingFailures.constFind(folder);
  if (it != listingFailures.constEnd()) throw Failure(*it);
  return FileSystemWrapper::subFolderNames(folder);
}

}  // namespace quillorn::testing
