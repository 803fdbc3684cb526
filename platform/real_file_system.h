#pragma once

#include <atomic>

#include "platform/file_system.h"
#include "platform/output_folder.h"
#include "platform/recent_listings.h"
#include "platform/staged_output.h"
#include "platform/run_outputs.h"

namespace quillorn {

// The Linux file system. Reading refuses anything but regular files, and
// whole reads refuse files too large to hold; writing goes through a
// temporary file in the output's folder that replaces the output only once
// it is whole.
class LinuxFileSystem : public FileSystem {
 public:
  std::optional<PathStatus> status(const QString& path) override;
  QByteArray readWholeFile(const QString& path) override;
  WriteOutcome writeWholeFile(const QString& path, QByteArrayView bytes,
                      SourcePermissions source = std::nullopt) override;
  std::unique_ptr<SourceStream> openSource(const QString& path) override;
  std::unique_ptr<OutputStream> openOutput(const QString& path,
                                           SourcePermissions source = std::nullopt) override;
  void makeFoldersBelow(const QString& folder, const QString& below) override;
  PathKind pathKind(const QString& path) override;
  QStringList subFolderNames(const QString& folder) override;
  QList<ListedFile> regularFilesMatching(const QString& folder, const QString& pattern) override;
  void setOldVersionRule(OldVersionRule rule) override { oldVersionRule_ = rule; }
  void beginRun() override;
  void endRun() override;
  bool allowsConcurrentUse() const override { return true; }
  bool checkExistingOutputsWith(const ExistingOutputCheck* check) override;
  std::unique_ptr<StagedOutput> stageOutput(const QString& path, QByteArrayView bytes,
                                            SourcePermissions source) override;

 private:
  OutputTarget findOutput(const QString& path);
  template <class Write>
  auto inOutputFolder(Write&& write);

  // Read by the workers that write outputs ahead, set by the run's thread.
  std::atomic<OldVersionRule> oldVersionRule_{OldVersionRule::KeepOrRefuse};
  RunOutputs runOutputs_;
  OutputFolder outputFolder_;
  std::atomic<const ExistingOutputCheck*> existingOutputCheck_{nullptr};
  StagedDurability stagedDurability_;
  RecentListings recentListings_;  // a scan's sub-folder listings, for its file listings
};

// The largest file, in bytes, whose text the program may hold in memory
// whole, with every copy an operation makes of it (LargestFileToHold in
// platform/whole_text_memory.h) within half the physical memory and within
// the room left when the process's address space is limited. Whole reads
// refuse a larger file from its size alone, before reading any of it.
qint64 LargestReadableFile();

}  // namespace quillorn
