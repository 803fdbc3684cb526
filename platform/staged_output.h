#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include "platform/atomic_write.h"
#include "platform/file_system.h"

namespace quillorn {

// Which temporaries written ahead are durable. A replacement must be on
// disk before the file it replaces leaves for the trash; one sync of the
// whole file system, paid when the first of a batch is placed, makes every
// temporary written before it durable, instead of an fsync() for each.
class StagedDurability {
 public:
  // For a temporary whose content is whole now: the mark to compare later.
  quint64 noteWritten() { return ++written_; }
  // Makes the temporary with this mark durable, with every other one
  // written so far where fd's file system syncs whole; else only fd's own
  // file. Throws Failure.
  void makeDurable(quint64 mark, int fd, bool file_system_syncs_whole);

 private:
  std::atomic<quint64> written_{0};
  std::atomic<quint64> synced_{0};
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
