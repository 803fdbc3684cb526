#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/file_system_wrapper.h"

namespace quillorn::testing {

// The real file system, watching the threads other than the one that made
// it (a run's look-ahead workers): it counts the bytes of sources they
// read, apart from those the run's own thread reads, runs a test's action
// just before a worker opens a source, and lets a test wait until a worker
// has opened a source and let it go. It allows concurrent use, so a run
// prepares rows ahead through it.
class WorkerWatchedFileSystem : public FileSystemWrapper {
 public:
  WorkerWatchedFileSystem();

  // Runs on the worker's thread, before it opens path; may be set only
  // before the run.
  std::function<void(const QString& path)> beforeWorkerOpens;

  std::unique_ptr<SourceStream> openSource(const QString& path) override;
  QByteArray readWholeFile(const QString& path) override;
  bool allowsConcurrentUse() const override { return true; }

  // The bytes of path that workers, and that the run's own thread, have read.
  qint64 bytesReadByWorkers(const QString& path) const;
  qint64 bytesReadInTurn(const QString& path) const;
  // Waits until a worker has opened path (and read it, if it would) and let
  // it go; false when none has within a minute (the run did not prepare it
  // ahead).
  bool waitForWorkerToLetGo(const QString& path);

 private:
  class WatchedSource;

  bool onWorker() const { return std::this_thread::get_id() != ownThread_; }
  void noteRead(const QString& path, qint64 bytes, bool by_worker);
  void noteDone(const QString& path, bool by_worker);

  const std::thread::id ownThread_;
  mutable std::mutex mutex_;
  std::condition_variable done_;
  QHash<QString, qint64> bytesReadByWorkers_;
  QHash<QString, qint64> bytesReadInTurn_;
  QSet<QString> readPaths_;
};

}  // namespace quillorn::testing
