#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/output_target.h"
#include "platform/trash.h"

namespace quillorn {

// How the old version of an output may be kept.
enum class KeepingMethods {
  // A hard link into a trash on the output's own mount, where the file
  // system allows one, else a copy. For an output about to be replaced by
  // another file: the link then holds the only name of the old one.
  LinkOrCopy,
  // Only a copy: for an output about to be written over in place, whose
  // own blocks are about to change.
  CopyOnly,
};

// The old version of an output, kept in a trash with a record that puts it
// back, or the reason it could not be kept.
class KeptOldVersion {
 public:
  static KeptOldVersion Kept(std::shared_ptr<const TrashFolder> trash, QByteArray name);
  static KeptOldVersion NotKept(QString reason);

  bool kept() const { return slot_.has_value(); }
  // Why no trash took it, as a short phrase; empty when it was kept.
  const QString& reason() const { return reason_; }
  // Where the old version and its record are now, as absolute paths;
  // empty when it was not kept.
  QByteArray trashFile() const { return slot_ ? slot_->filePath() : QByteArray(); }
  QByteArray trashInfo() const { return slot_ ? slot_->infoPath() : QByteArray(); }
  // For a replacement that failed after all: the old version is still in
  // its place, so its copy in the trash goes again.
  void takeBack();

 private:
  std::shared_ptr<const TrashFolder> trash_;
  std::optional<TrashSlot> slot_;
  QString reason_;
};

// Keeps the old version of the existing output target, by the first method
// that works: into a trash on the output's own mount (the home trash when
// it is there, else that mount's trash), else a copy into the home trash,
// whatever file system that is on. Mounts are told apart by their mount
// identity, so a bind mount of the home's own disk counts as another mount.
KeptOldVersion KeepOldVersion(const OutputTarget& target, KeepingMethods methods);

// While a run is on, the trash folders found and checked for its first
// old versions are held for the rest of them: finding and checking a trash
// costs more than keeping a file in it. A held trash that fails is looked
// for anew. Outside a run every old version finds its trash afresh.
void HoldTrashFoldersForRun();
void ReleaseTrashFolders();

// The absolute path of the target, as the kernel names its folder.
QByteArray AbsolutePathOf(const OutputTarget& target);

}  // namespace quillorn
