#pragma once

#include <QByteArray>
#include <QDateTime>
#include <optional>

#include "platform/unique_fd.h"

namespace quillorn {

// The desktop's trash as the freedesktop.org trash standard lays it
// out: a trash folder holds files/NAME and its record info/NAME.trashinfo,
// from which a file manager can put the file back where it was.
//
// There is the home trash ($XDG_DATA_HOME/Trash, by default
// ~/.local/share/Trash), and a mount's own: $topdir/.Trash/$uid where
// $topdir/.Trash is a sticky folder and no link, else $topdir/.Trash-$uid.
// Only folders of the user's own, and no links, are used: a trash folder
// that someone else made or planted could hand the trashed files to them.
// Missing trash folders are made, mode 0700.

// A trash folder that passed those checks, held open.
struct TrashFolder {
  UniqueFd files;
  UniqueFd info;
  // Records are written relative to this folder: empty for the home trash,
  // whose records hold absolute paths; a mount's top for a mount's trash.
  QByteArray top;
  // The trash folder's own absolute path, which holds files/ and info/.
  QByteArray path;
};

// The home trash, or nothing (errno says why) when it cannot be used or
// made.
std::optional<TrashFolder> OpenHomeTrash();

// The trash of the mount whose top folder is top (absolute), or nothing
// (errno says why).
std::optional<TrashFolder> OpenMountTrash(const QByteArray& top);

// A name reserved in a trash folder for one file: its record is written
// whole, the file itself is still to be put at files/NAME. The slot refers
// to its TrashFolder, which must outlive it.
class TrashSlot {
 public:
  TrashSlot(const TrashFolder& trash, QByteArray name) : trash_(&trash), name_(std::move(name)) {}

  int filesFolder() const { return trash_->files.get(); }
  const QByteArray& name() const { return name_; }
  // Where the file and its record are, as absolute paths.
  QByteArray filePath() const { return trash_->path + "/files/" + name_; }
  QByteArray infoPath() const { return trash_->path + "/info/" + name_ + ".trashinfo"; }
  // Removes the record, for a file that was not put in place after all.
  void cancel() const;
  // Removes the file and its record: the trash as it was before.
  void takeBack() const;

 private:
  const TrashFolder* trash_;
  QByteArray name_;
};

// Reserves a slot in trash for the file at original_path (absolute, as the
// file system spells it), deleted at `deleted`. Nothing (errno says why)
// when no record can be written.
std::optional<TrashSlot> ReserveTrashSlot(const TrashFolder& trash, const QByteArray& original_path,
                                          const QDateTime& deleted);

// The text of a .trashinfo record.
QByteArray TrashInfoText(const QByteArray& original_path, const QDateTime& deleted);

// The home trash folder's path.
QByteArray HomeTrashPath();

}  // namespace quillorn
