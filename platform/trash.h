#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QDateTime>
#include <optional>

#include "platform/unique_fd.h"

namespace quillorn {

// The desktop's trash as the freedesktop.org trash standard lays it
// out: a trash folder holds files/NAME and its record info/NAME.trashinfo,
// from which a file manager can put the file back where it was.
//
// A file is trashed from the device it lives on, never copied: the home
// trash ($XDG_DATA_HOME/Trash, by default ~/.local/share/Trash) takes files
// of its own device, which go nowhere else; files of another mount go to
// that mount's $topdir/.Trash/$uid (only where $topdir/.Trash is a sticky
// folder and no link) or else $topdir/.Trash-$uid. Missing trash folders
// are made, mode 0700.

// A name reserved in a trash folder for one file: its record is written,
// the file itself is still to be moved to files/NAME.
class TrashSlot {
 public:
  TrashSlot(UniqueFd files, UniqueFd info, QByteArray name);

  int filesFolder() const { return files_.get(); }
  const QByteArray& name() const { return name_; }
  // Removes the record, for a file that could not be moved after all.
  void cancel();

 private:
  UniqueFd files_;
  UniqueFd info_;
  QByteArray name_;
};

// Reserves a slot for the file at original_path (absolute, as the file
// system spells it) on device, deleted at `deleted`. Nothing when no trash
// on that device can be used or made.
std::optional<TrashSlot> ReserveTrashSlot(dev_t device, const QByteArray& original_path,
                                          const QDateTime& deleted);

// The text of a .trashinfo record.
QByteArray TrashInfoText(const QByteArray& original_path, const QDateTime& deleted);

// The home trash folder's path.
QByteArray HomeTrashPath();

}  // namespace quillorn
