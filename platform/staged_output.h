#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <memory>
#include <optional>

#include "platform/atomic_write.h"
#include "platform/file_system.h"

namespace quillorn {

// Which temporaries written ahead are durable. A replacement must be on
// disk before the file it replaces leaves for the trash; one sync of the
// whole file system, paid when the first of a batch is placed, makes every
// temporary written on it before that sync durable, instead of an fsync()
// for each. Kept per file system: a sync of one says nothing of another.
class StagedDurability {
 public:
  // For a temporary on the file system of device whose content is whole
  // now: the mark to compare later.
  quint64 noteWritten(quint64 device);
  // Makes the temporary with this mark durable, with every other one
  // written on its file system so far where that file system syncs whole;
  // else only fd's own file. Throws Failure.
  void makeDurable(quint64 device, quint64 mark, int fd, bool file_system_syncs_whole);

 private:
  struct Marks {
    quint64 written = 0;
    quint64 synced = 0;
  };
  std::mutex mutex_;
  std::map<quint64, Marks> byDevice_;
};

// An output written ahead into an unnamed temporary in the run's held
// output folder (platform/output_folder.h), waiting to be placed.
class LinuxStagedOutput : public StagedOutput {
 public:
  LinuxStagedOutput(std::unique_ptr<AtomicOutput> output, StagedDurability& durability,
                    const std::atomic<const ExistingOutputCheck*>& check);
  std::optional<WriteOutcome> place() override;

 private:
  std::unique_ptr<AtomicOutput> output_;
  StagedDurability& durability_;
  const std::atomic<const ExistingOutputCheck*>& check_;
  std::optional<quint64> mark_;  // for a temporary that must be durable before it is placed
};

}  // namespace quillorn
