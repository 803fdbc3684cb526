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
constexpr auto kShortWait = std::chrono::microseconds(200);

// Tells the core it is spinning, without a system call.
inline void PauseBriefly() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// What names one file for the ordering of rows: its cleaned path. Two
// spellings of one file are not told apart here, which costs nothing but
// order: a row read ahead whose source an earlier row then writes is read
// again in its turn, its source no longer being the file it read.
QString KeyOf(const QString& path) { return QDir::cleanPath(path); }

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
  QHash<QString, int> last_writer;  // by output key
  for (LookAheadRow& row : rows) {
    Job job;
    job.lastWriterOfSource = last_writer.value(KeyOf(row.source), -1);
    last_writer.insert(KeyOf(row.output), int(jobs_.size()));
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
  workReady_.notify_all();
  changed_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

bool LookAhead::covers(int row, const Operation& operation, const QString& source,
                       const QString& output) const {
  // Reads only what the calling thread alone writes: no lock needed.
  const int index = indexOf(row);
  if (index < 0 || jobs_[index].passed) return false;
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
  wakeIdleWorkers();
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
  job.passed = true;
  windowAt_ = std::max(windowAt_, index + 1);
  wakeIdleWorkers();
}

// The window has reached jobs_[index]: the rows before it that it passed
// without applying (rows that went from the list) are dropped unwritten.
void LookAhead::passUpTo(int index) {
  for (int i = windowAt_; i < index; ++i) {
    Job& job = jobs_[i];
    job.passed = true;
    if (job.state == State::Waiting || job.state == State::Claimed) job.state = State::Dropped;
    if (job.state == State::Prepared) {
      letGoOf(job);
      job.state = State::Dropped;
    }
  }
  windowAt_ = std::max(windowAt_, index);
  wakeIdleWorkers();
}

// Drops what a row holds and gives its bytes back. A row prepared without
// holding anything (it failed, or was left to its turn) gave them back when
// its worker finished.
void LookAhead::letGoOf(Job& job) {
  if (!job.prepared) return;
  bytesHeld_ -= job.bytes;
  job.prepared.reset();
  retire(job);
}

// Workers sleep while there is no batch to take; the window's thread wakes
// them once there is, not for every row it passes.
void LookAhead::wakeIdleWorkers() {
  if (idleWorkers_ > 0 && nextBatch() >= 0) workReady_.notify_all();
}

bool LookAhead::waitWhile(std::unique_lock<std::mutex>& lock, int index,
                          const std::function<bool(State)>& busy,
                          const std::function<bool()>& keep_waiting) {
  const auto over = [&] { return !busy(jobs_[index].state); };
  // Rather than idle, the window's thread prepares a later row itself.
  while (!over() && prepareOneAhead(lock)) {
  }
  // A small file is ready within microseconds: waiting for it without
  // sleeping spares a wake-up call from the worker for every row.
  // The lock is left to the workers meanwhile; a change of prepared_ says
  // when to look again.
  if (!over()) {
    const auto spin_until = std::chrono::steady_clock::now() + kShortWait;
    int seen = prepared_.load(std::memory_order_acquire);
    lock.unlock();
    for (;;) {
      if (std::chrono::steady_clock::now() >= spin_until) {
        lock.lock();
        break;
      }
      // Never waits for the lock here: a worker that holds it is busy.
      if (prepared_.load(std::memory_order_acquire) != seen && lock.try_lock()) {
        if (over()) break;
        seen = prepared_.load(std::memory_order_acquire);
        lock.unlock();
      }
      PauseBriefly();
    }
  }
  if (over()) return true;
  ++windowWaiting_;
  while (!changed_.wait_for(lock, kLongWait, over)) {
    lock.unlock();
    const bool go_on = keep_waiting();
    lock.lock();
    if (!go_on) {
      --windowWaiting_;
      return false;
    }
  }
  --windowWaiting_;
  return true;
}

int LookAhead::indexOf(int row) const {
  // Rows increase but may have gaps (rows that could not be read).
  const auto it = std::lower_bound(jobs_.begin(), jobs_.end(), row,
                                   [](const Job& job, int r) { return job.row.row < r; });
  return it != jobs_.end() && it->row.row == row ? int(it - jobs_.begin()) : -1;
}

// Rows are taken a batch at a time: a hand-over to a worker and back for
// every small file would cost more than reading and transforming it.
void LookAhead::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    int first = -1;
    ++idleWorkers_;
    workReady_.wait(lock, [&] {
      first = stopping_ ? -1 : nextBatch();
      return stopping_ || first >= 0;
    });
    --idleWorkers_;
    if (first < 0) return;
    // What the window's thread is done with goes here, on a worker, with
    // its memory and its file: freeing a worker's memory on the window's
    // thread would contend for the worker's heap.
    std::vector<std::unique_ptr<StagedOutput>> spent;
    spent.swap(spent_);
    std::vector<int> batch;
    for (int i = first; i < int(jobs_.size()) && int(batch.size()) < kBatchRows; ++i) {
      if (i >= windowAt_ + limits_.rows) break;
      Job& job = jobs_[i];
      if (job.state != State::Waiting || readsAnUnwrittenOutput(i)) continue;
      job.state = State::Claimed;
      batch.push_back(i);
    }
    for (const int index : batch) {
      Job& job = jobs_[index];
      // Rows the window reached first it applies itself; past the bytes
      // allowed, the rest goes back for later.
      if (job.state != State::Claimed) continue;
      if (bytesHeld_ > 0 && bytesHeld_ >= limits_.bytes) {
        job.state = State::Waiting;
        continue;
      }
      job.state = State::Preparing;
      bytesHeld_ += job.bytes;  // the size known so far, until the file is open
      lock.unlock();
      spent.clear();
      prepare(job);
      lock.lock();
      if (!job.prepared) bytesHeld_ -= job.bytes;
      job.state = State::Prepared;
      prepared_.fetch_add(1, std::memory_order_release);
      if (windowWaiting_ > 0) changed_.notify_all();
    }
    nextWaiting_ = std::min(nextWaiting_, first);
    if (!spent.empty()) {
      lock.unlock();
      spent.clear();
      lock.lock();
    }
  }
}

// Prepares the farthest row a worker may take and none has, on the calling
// thread; false when there is none. Called with the lock held, which it
// lets go of meanwhile.
bool LookAhead::prepareOneAhead(std::unique_lock<std::mutex>& lock) {
  const int end = std::min(int(jobs_.size()), windowAt_ + limits_.rows);
  if (bytesHeld_ > 0 && bytesHeld_ >= limits_.bytes) return false;
  for (int i = end - 1; i > windowAt_; --i) {
    Job& job = jobs_[i];
    if (job.state != State::Waiting || readsAnUnwrittenOutput(i)) continue;
    job.state = State::Preparing;
    bytesHeld_ += job.bytes;
    lock.unlock();
    prepare(job);
    lock.lock();
    if (!job.prepared) bytesHeld_ -= job.bytes;
    job.state = State::Prepared;
    return true;
  }
  return false;
}

// Hands what the row wrote ahead to the workers to let go of. Called with
// the lock held.
void LookAhead::retire(Job& job) {
  if (job.staged) spent_.push_back(std::move(job.staged));
}

// The first row of the next batch a worker may take, or -1: one whose
// source is not yet prepared, with room for a whole batch before the
// limits (or for every row left).
int LookAhead::nextBatch() const {
  const int size = int(jobs_.size());
  while (nextWaiting_ < size && jobs_[nextWaiting_].state != State::Waiting) ++nextWaiting_;
  const int start = std::max(nextWaiting_, windowAt_);
  const int end = std::min(size, windowAt_ + limits_.rows);
  if (bytesHeld_ > 0 && bytesHeld_ >= limits_.bytes) return -1;
  for (int i = start; i < end; ++i) {
    if (jobs_[i].state != State::Waiting || readsAnUnwrittenOutput(i)) continue;
    const int room = end - i;
    return room >= std::min(kBatchRows, size - i) ? i : -1;
  }
  return -1;
}

// A row that reads a file an earlier row still has to write waits for it.
// Rows are written in order, so once the last earlier row writing that
// file is done, every one before it is too.
bool LookAhead::readsAnUnwrittenOutput(int index) const {
  const int writer = jobs_[index].lastWriterOfSource;
  if (writer < 0) return false;
  const State state = jobs_[writer].state;
  return state != State::Taken && state != State::Dropped;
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
    opened = source->statusWhenOpened();
  };
  if (FailureOf(open) || !opened || !holdsAhead(job, opened->size)) return;
  CapturingFileSystem capture(files_, job.row.source, std::move(source));
  job.failure =
      FailureOf([&] { ApplyOperation(capture, operation_, job.row.source, job.row.output); });
  if (!job.failure) {
    job.prepared = capture.captured().value_or(QByteArray());
    job.preparedSource = capture.capturedSource();
    // Written ahead too where the file system can: its turn then only puts
    // it in place. The bytes stay counted until then, as on disk they wait.
    job.staged = files_.stageOutput(job.row.output, *job.prepared, job.preparedSource);
    if (job.staged) job.prepared = QByteArray();
  }
  job.readAs = opened;
}

// Whether a source whose file, as opened, has size bytes fits the caps; if
// so the row's share of the bytes held becomes that size. The size listed
// at the start of the run may be long gone: the file may have grown or been
// replaced meanwhile.
bool LookAhead::holdsAhead(Job& job, qint64 size) {
  if (size > limits_.largestPrepared) return false;
  qint64 held = bytesHeld_.load();
  for (;;) {
    const qint64 others = held - job.bytes;
    if (others > 0 && others + size > limits_.bytes) return false;
    if (bytesHeld_.compare_exchange_weak(held, others + size)) break;
  }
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
  if (job.staged) return place(job);
  job.failure = FailureOf([&] {
    job.applied.output = files_.writeWholeFile(job.row.output, *job.prepared, job.preparedSource);
  });
}

// Puts the row's content, written ahead, in place; where the output's
// path no longer holds what it held then, the row is applied anew.
void LookAhead::place(Job& job) {
  job.failure = FailureOf([&] {
    const std::optional<WriteOutcome> placed =
        NamingPath(job.row.output, PathRole::Output, [&] { return job.staged->place(); });
    if (placed)
      job.applied.output = *placed;
    else
      job.applied = ApplyOperation(files_, operation_, job.row.source, job.row.output);
  });
}

}  // namespace quillorn
