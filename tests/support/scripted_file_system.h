#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/failure.h"
#include "platform/file_system_wrapper.h"

namespace quillorn::testing {

// The real file system, with hooks to make single calls fail or answer
// differently: the cases a real disk cannot easily show. The hooks run
// alike for whole and for streamed reading and writing.
class ScriptedFileSystem : public FileSystemWrapper {
 public:
  ScriptedFileSystem() : FileSystemWrapper(RealFileSystem()) {}

  std::function<void(const QString& path)> beforeWrite;  // may throw Failure
  std::function<void(const QString& path)> beforeRead;   // may throw Failure
  QHash<QString, PathKind> kindOverrides;
  QHash<QString, FailureKind> listingFailures;

  QByteArray readWholeFile(const QString& path) override;
  WriteOutcome writeWholeFile(const QString& path, QByteArrayView bytes,
                      SourcePermissions source = std::nullopt) override;
  std::unique_ptr<SourceStream> openSource(const QString& path) override;
  std::unique_ptr<OutputStream> openOutput(const QString& path,
                                           SourcePermissions source = std::nullopt) override;
  // An output written ahead meets beforeWrite when it is put in place, as
  // set by then: a test may set it mid-run, on the run's thread.
  std::unique_ptr<StagedOutput> stageOutput(const QString& path, QByteArrayView bytes,
                                            SourcePermissions source) override;
  PathKind pathKind(const QString& path) override;
  QStringList subFolderNames(const QString& folder) override;
  // A test's hooks may touch the window or count calls: a run with hooks
  // set keeps to one thread.
  bool allowsConcurrentUse() const override { return !beforeWrite && !beforeRead; }
};

}  // namespace quillorn::testing
