#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/failure.h"
#include "platform/file_system.h"
#include "text_ops/operations.h"

namespace quillorn {

class PendingSources;

// One row a run may prepare ahead of the window: its source and output as
// the window gave them when the look-ahead began.
struct LookAheadRow {
  int row = 0;
  QString source;
  QString output;
};

// What became of a row: finished (with its failure, if any), or not known
// because the wait was ended (the window was closed).
struct LookAheadOutcome {
  bool finished = false;
  std::optional<Failure> failure;
  AppliedFile applied;  // what the write did, when it was done
};

// How far ahead of the row the window shows the workers may prepare: a
// number of rows, and the bytes of the sources being prepared or prepared
// but not yet written (one row is always allowed), each counted at its size
// once open. Sources larger than `largestPrepared` once open are not
// prepared ahead but streamed in their turn.
struct LookAheadLimits {
  int rows = 128;
  qint64 bytes = 64 * 1024 * 1024;
  int workers = 0;  // 0: one per core beside the window's thread
  qint64 largestPrepared = 8 * 1024 * 1024;
  // How many rows one look-ahead takes on: the run starts the next stretch
  // when it reaches the end of one, so a very long list costs no more
  // memory than a short one.
  int stretch = 4096;
};

// Workers take rows this many at a time: handing each small file over on
// its own cost more than reading and transforming it (measured: 10,000
// files of 4 KB took 0.45 s through the shown window with every file
// handed over, 0.35 s with none handed over).
inline constexpr int kBatchRows = 16;

// Applies one operation to the later rows of a run with worker threads, once
// every answer of the run is known. Workers read and transform rows ahead
// of the window, holding the results; a row is written by the window's
// thread when it reaches the row and finds it unchanged (the same source,
// output and operation), so writes, refusals and failure reports keep the
// list order exactly as a run on the window's thread alone would have them.
// A row that reads what an earlier row writes is prepared only after that
// write. What was read ahead is written only while the source is still the
// file that was read (same device, inode, size, modification and change
// times); a source changed meanwhile is read again in its turn.
class LookAhead {
 public:
  LookAhead(FileSystem& files, const PendingSources& listed, Operation operation,
            std::vector<LookAheadRow> rows, LookAheadLimits limits = {});
  // Rows not confirmed are dropped unwritten; a write under way is finished.
  ~LookAhead();
  LookAhead(const LookAhead&) = delete;
  LookAhead& operator=(const LookAhead&) = delete;

  // True when row was taken ahead with exactly this operation, source and
  // output; otherwise the window's thread applies it itself, after settle().
  bool covers(int row, const Operation& operation, const QString& source,
              const QString& output) const;

  // Writes row on the calling thread, the window's, once it is prepared,
  // and returns how that went. When a wait runs long, keep_waiting is called
  // (to let window events run); its false ends the wait, unfinished.
  LookAheadOutcome outcome(int row, const std::function<bool()>& keep_waiting);

  // The last row taken on; 0 when none.
  int lastRow() const { return jobs_.empty() ? 0 : jobs_.back().row.row; }

  // Drops row, once nothing of it runs any more, so that the window's thread
  // may apply it itself.
  void settle(int row, const std::function<bool()>& keep_waiting);

 private:
  // Claimed: in a worker's batch, not begun; the window's thread applies
  // such a row itself when it gets there first.
  enum class State { Waiting, Claimed, Preparing, Prepared, Writing, Taken, Dropped };
  struct Job {
    LookAheadRow row;
    // The last earlier job whose output is this row's source; -1 for none.
    int lastWriterOfSource = -1;
    qint64 bytes = 0;
    State state = State::Waiting;
    std::optional<QByteArray> prepared;  // nothing: apply whole when written
    std::unique_ptr<StagedOutput> staged;  // the prepared bytes, written ahead
    SourcePermissions preparedSource;    // for a new output's mode
    std::optional<Failure> failure;
    AppliedFile applied;
    // The source's status as it was opened ahead, when prepared or failure
    // come from that read; the row's turn compares it with the source then.
    std::optional<PathStatus> readAs;
    // The window's thread has passed the row, or dropped it: written by
    // that thread alone, so it reads it without the lock.
    bool passed = false;
  };

  void work();
  int nextBatch() const;  // index into jobs_, or -1
  void wakeIdleWorkers();
  bool readsAnUnwrittenOutput(int index) const;
  void prepare(Job& job);
  bool holdsAhead(Job& job, qint64 size);
  bool sourceAsRead(const Job& job) const;
  void write(Job& job);
  void place(Job& job);
  void retire(Job& job);
  bool prepareOneAhead(std::unique_lock<std::mutex>& lock);
  int indexOf(int row) const;  // -1 when row has no job
  void passUpTo(int index);
  void letGoOf(Job& job);
  bool waitWhile(std::unique_lock<std::mutex>& lock, int index,
                 const std::function<bool(State)>& busy, const std::function<bool()>& keep_waiting);

  FileSystem& files_;
  const PendingSources& listed_;
  const Operation operation_;
  const LookAheadLimits limits_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;     // a row's state, for the window's thread
  std::condition_variable workReady_;   // a batch to take, for the workers
  int idleWorkers_ = 0;
  int windowWaiting_ = 0;
  std::atomic<int> prepared_{0};        // rows prepared so far, read without the lock
  mutable int nextWaiting_ = 0;         // no job before it is still waiting
  std::vector<Job> jobs_;
  std::vector<std::unique_ptr<StagedOutput>> spent_;  // placed or dropped, to be let go of
  int windowAt_ = 0;                // the window's position among jobs_
  std::atomic<qint64> bytesHeld_{0};  // changed by workers without the lock
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace quillorn
