#include "batch/look_ahead.h"

#include <QDir>
#include <algorithm>
#include <chrono>
#include <new>
#include <type_traits>

#include "batch/capturing_file_system.h"
#include "batch/pending_sources.h"
#include "platform/file_system.h"
#include "platform/path_tests.h"

namespace quillorn {
namespace {

constexpr auto kLongWait = std::chrono::milliseconds(50);

// What names one file for the ordering of rows: its identity when it
// exists, else its cleaned path (a file an earlier row will create).
QString KeyOf(FileSystem& files, const QString& path) {
  const auto status = StatusOrNothing(files, path);
  if (status) return QStringLiteral("%1:%2").arg(status->device).arg(status->inode);
  return QDir::cleanPath(path);
}

// Runs body, keeping any failure instead of letting it leave the thread.
template <class Body>
std::optional<Failure> FailureOf(Body&& body) {
  try {
    body();
  } catch (const Failure& failure) {
    return failure;
  } catch (const std::bad_alloc&) {
    return Failure(FailureKind::OutOfMemory);
  } catch (...) {
    return Failure(FailureKind::InputOutputError);
  }
  return std::nullopt;
}

}  // namespace

LookAhead::LookAhead(FileSystem& files, const PendingSources& listed, Operation operation,
                     std::vector<LookAheadRow> rows, LookAheadLimits limits)
    : files_(files), listed_(listed), operation_(std::move(operation)), limits_(limits) {
  jobs_.reserve(rows.size());
  for (LookAheadRow& row : rows) {
    Job job;
    job.outputKey = KeyOf(files, row.output);
    job.sourceKey = KeyOf(files, row.source);
    const auto status = StatusOrNothing(files, row.source);
    job.bytes = status ? status->size : 0;
    job.row = std::move(row);
    jobs_.push_back(std::move(job));
  }
  // The window's thread writes every row and applies the small ones, so it
  // keeps a core of its own.
  const int cores = int(std::thread::hardware_concurrency());
  int workers = limits_.workers > 0 ? limits_.workers : cores - 1;
  workers = std::clamp(workers, 1, std::max(1, int(jobs_.size())));
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

LookAhead::~LookAhead() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

bool LookAhead::covers(int row, const Operation& operation, const QString& source,
                       const QString& output) const {
  const std::lock_guard lock(mutex_);
  const int index = indexOf(row);
  if (index < 0 || jobs_[index].state == State::Dropped) return false;
  const Job& job = jobs_[index];
  return job.row.source == source && job.row.output == output &&
         operation_ == operation;
}

LookAheadOutcome LookAhead::outcome(int row, const std::function<bool()>& keep_waiting) {
  std::unique_lock lock(mutex_);
  const int index = indexOf(row);
  if (index < 0) return {};
  passUpTo(index);
  // A row no worker has begun is applied here at once rather than waited for.
  const auto preparing = [](State s) { return s == State::Preparing; };
  if (!waitWhile(lock, index, preparing, keep_waiting)) return {};
  // The window's own thread writes its row: no hand-over to a worker and
  // back for every file, and writes stay one at a time, in list order.
  Job& job = jobs_[index];
  job.state = State::Writing;
  lock.unlock();
  write(job);
  lock.lock();
  letGoOf(job);
  job.state = State::Taken;
  windowAt_ = std::max(windowAt_, index + 1);
  changed_.notify_all();
  return {true, job.failure, job.applied};
}

void LookAhead::settle(int row, const std::function<bool()>& keep_waiting) {
  std::unique_lock lock(mutex_);
  const int index = indexOf(row);
  if (index < 0) return;
  passUpTo(index);
  const auto preparing = [](State s) { return s == State::Preparing; };
  if (!waitWhile(lock, index, preparing, keep_waiting)) return;
  Job& job = jobs_[index];
  letGoOf(job);
  job.state = State::Dropped;
  windowAt_ = std::max(windowAt_, index + 1);
  changed_.notify_all();
}

// The window has reached jobs_[index]: the rows before it that it passed
// without applying (rows that went from the list) are dropped unwritten.
void LookAhead::passUpTo(int index) {
  for (int i = windowAt_; i < index; ++i) {
    Job& job = jobs_[i];
    if (job.state == State::Waiting) job.state = State::Dropped;
    if (job.state == State::Prepared) {
      letGoOf(job);
      job.state = State::Dropped;
    }
  }
  windowAt_ = std::max(windowAt_, index);
  changed_.notify_all();
}

// Drops what a row holds and gives its bytes back. A row prepared without
// holding anything (it failed, or was left to its turn) gave them back when
// its worker finished.
void LookAhead::letGoOf(Job& job) {
  if (!job.prepared) return;
  bytesHeld_ -= job.bytes;
  job.prepared.reset();
}

bool LookAhead::waitWhile(std::unique_lock<std::mutex>& lock, int index,
                          const std::function<bool(State)>& busy,
                          const std::function<bool()>& keep_waiting) {
  const auto over = [&] { return !busy(jobs_[index].state); };
  while (!changed_.wait_for(lock, kLongWait, over)) {
    lock.unlock();
    const bool go_on = keep_waiting();
    lock.lock();
    if (!go_on) return false;
  }
  return true;
}

int LookAhead::indexOf(int row) const {
  // Rows increase but may have gaps (rows that could not be read).
  const auto it = std::lower_bound(jobs_.begin(), jobs_.end(), row,
                                   [](const Job& job, int r) { return job.row.row < r; });
  return it != jobs_.end() && it->row.row == row ? int(it - jobs_.begin()) : -1;
}

void LookAhead::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    int index = -1;
    changed_.wait(lock, [&] {
      index = stopping_ ? -1 : nextToPrepare();
      return stopping_ || index >= 0;
    });
    if (index < 0) return;
    Job& job = jobs_[index];
    job.state = State::Preparing;
    bytesHeld_ += job.bytes;  // the listed size, until the file is open
    lock.unlock();
    prepare(job);
    lock.lock();
    if (!job.prepared) bytesHeld_ -= job.bytes;
    job.state = State::Prepared;
    changed_.notify_all();
  }
}

int LookAhead::nextToPrepare() const {
  const int end = std::min(int(jobs_.size()), windowAt_ + limits_.rows);
  for (int i = windowAt_; i < end; ++i) {
    const Job& job = jobs_[i];
    if (job.state != State::Waiting || job.bytes < limits_.smallestPrepared ||
        readsAnUnwrittenOutput(i))
      continue;
    if (bytesHeld_ > 0 && bytesHeld_ + job.bytes > limits_.bytes) return -1;
    return i;
  }
  return -1;
}

// A row that reads a file an earlier row still has to write waits for it.
bool LookAhead::readsAnUnwrittenOutput(int index) const {
  const auto written = [](State s) { return s == State::Taken || s == State::Dropped; };
  while (firstUnwritten_ < index && written(jobs_[firstUnwritten_].state)) ++firstUnwritten_;
  for (int i = firstUnwritten_; i < index; ++i)
    if (!written(jobs_[i].state) && jobs_[i].outputKey == jobs_[index].sourceKey) return true;
  return false;
}

// Reads and transforms the row from its source opened now, keeping the
// bytes it would write and the status of the file they come from. Nothing is
// kept for a source that cannot be opened (its turn reports it, as any run
// would) nor for one larger, as opened, than the caps: that is applied in
// its turn, streamed.
void LookAhead::prepare(Job& job) {
  if (job.bytes > limits_.largestPrepared) return;
  std::unique_ptr<SourceStream> source;
  std::optional<PathStatus> opened;
  const auto open = [&] {
    source = files_.openSource(job.row.source);
    opened = source->status();
  };
  if (FailureOf(open) || !opened || !holdsAhead(job, opened->size)) return;
  CapturingFileSystem capture(files_, job.row.source, std::move(source));
  job.failure =
      FailureOf([&] { ApplyOperation(capture, operation_, job.row.source, job.row.output); });
  if (!job.failure) {
    job.prepared = capture.captured().value_or(QByteArray());
    job.preparedSource = capture.capturedSource();
  }
  job.readAs = opened;
}

// Whether a source whose file, as opened, has size bytes fits the caps; if
// so the row's share of the bytes held becomes that size. The size listed
// at the start of the run may be long gone: the file may have grown or been
// replaced meanwhile.
bool LookAhead::holdsAhead(Job& job, qint64 size) {
  const std::lock_guard lock(mutex_);
  const qint64 others = bytesHeld_ - job.bytes;
  if (size > limits_.largestPrepared || (others > 0 && others + size > limits_.bytes)) return false;
  bytesHeld_ = others + size;
  job.bytes = size;
  return true;
}

// True when the row's source is still the file it was read from ahead: the
// same file, of the same size, not written nor renamed since it was opened.
bool LookAhead::sourceAsRead(const Job& job) const {
  const std::optional<PathStatus> now = StatusOrNothing(files_, job.row.source);
  return job.readAs && now && *now == *job.readAs;
}

// Refusing a file a later row still has to read comes first, as in a run
// without look-ahead; then the prepared bytes (or failure) when the source
// is still what was read, else the whole operation, reading the source anew.
void LookAhead::write(Job& job) {
  const std::optional<Failure> refused =
      FailureOf([&] { listed_.refuseIfListedAfter(job.row.row, job.row.output); });
  if (refused) {
    job.failure = refused;
    return;
  }
  if (!sourceAsRead(job)) {
    job.failure = FailureOf(
        [&] { job.applied = ApplyOperation(files_, operation_, job.row.source, job.row.output); });
    return;
  }
  if (job.failure) return;  // reading or transforming failed
  job.failure = FailureOf([&] {
    job.applied.output = files_.writeWholeFile(job.row.output, *job.prepared, job.preparedSource);
  });
}

}  // namespace quillorn
