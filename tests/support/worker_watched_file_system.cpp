/*
 * Wraps real reads so each one knows whether a worker or the creating thread made it, and tallies
 * bytes per path under one mutex. A worker read also adds its path to a done set and wakes
 * waiters. Whole-file reads note this at once; streams note it when destroyed.
 */
#include "tests/support/worker_watched_file_system.h"

#include <chrono>

namespace quillorn::testing {

// A source: counts what is read, and tells when a worker lets it go. Its
// reads count for the thread that opened it, the one that handles its row,
// whichever thread the stream then reads on.
class WorkerWatchedFileSystem::WatchedSource : public SourceStream {
 public:
  WatchedSource(WorkerWatchedFileSystem& owner, std::unique_ptr<SourceStream> source, QString path)
      : owner_(owner), source_(std::move(source)), path_(std::move(path)), onWorker_(owner.onWorker()) {}
  // Destroying the stream is the worker letting go; a stream opened on the run's own thread notes
  // nothing here.
  ~WatchedSource() override { owner_.noteDone(path_, onWorker_); }

  qint64 read(char* buffer, qint64 max) override {
    const qint64 got = source_->read(buffer, max);
    owner_.noteRead(path_, got, onWorker_);
    return got;
  }
  void rewind() override { source_->rewind(); }
  std::optional<PathStatus> status() const override { return source_->status(); }

 private:
  WorkerWatchedFileSystem& owner_;
  std::unique_ptr<SourceStream> source_;
  const QString path_;
  const bool onWorker_;
};

WorkerWatchedFileSystem::WorkerWatchedFileSystem()
    : FileSystemWrapper(RealFileSystem()), ownThread_(std::this_thread::get_id()) {}

std::unique_ptr<SourceStream> WorkerWatchedFileSystem::openSource(const QString& path) {
  // The hook runs before the open, so the open sees whatever the hook did to the file.
  if (onWorker() && beforeWorkerOpens) beforeWorkerOpens(path);
  return std::make_unique<WatchedSource>(*this, FileSystemWrapper::openSource(path), path);
}

QByteArray WorkerWatchedFileSystem::readWholeFile(const QString& path) {
  if (onWorker() && beforeWorkerOpens) beforeWorkerOpens(path);
  const QByteArray bytes = FileSystemWrapper::readWholeFile(path);
  // A whole read is opened, read and let go in one call, so both notes follow it directly.
  noteRead(path, bytes.size(), onWorker());
  noteDone(path, onWorker());
  return bytes;
}

qint64 WorkerWatchedFileSystem::bytesReadByWorkers(const QString& path) const {
  const std::lock_guard lock(mutex_);
  return bytesReadByWorkers_.value(path);
}

qint64 WorkerWatchedFileSystem::bytesReadInTurn(const QString& path) const {
  const std::lock_guard lock(mutex_);
  return bytesReadInTurn_.value(path);
}

bool WorkerWatchedFileSystem::waitForWorkerToLetGo(const QString& path) {
  std::unique_lock lock(mutex_);
  // The predicate is checked under the lock before any waiting, so a path already let go returns
  // true at once. Paths are never removed from the set, so later waits also succeed.
  return done_.wait_for(lock, std::chrono::minutes(1), [&] { return readPaths_.contains(path); });
}

void WorkerWatchedFileSystem::noteRead(const QString& path, qint64 bytes, bool by_worker) {
  const std::lock_guard lock(mutex_);
  (by_worker ? bytesReadByWorkers_ : bytesReadInTurn_)[path] += bytes;
}

void WorkerWatchedFileSystem::noteDone(const QString& path, bool by_worker) {
  if (!by_worker) return;
  {
    const std::lock_guard lock(mutex_);
    // The set changes under the lock, but waiters are woken only after it is released.
    readPaths_.insert(path);
  }
  done_.notify_all();
}

}  // namespace quillorn::testing
