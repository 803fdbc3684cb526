#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace quillorn {

// Replaces the file at native_path by bytes so that a failure never leaves a
// truncated file: the bytes go to a temporary file in the same folder (mode
// 0600, and without a name where the file system allows it), which takes
// the target's place only once it is whole. Only the file name counts
// against the path limit: everything is done relative to the folder.
//
// - A symbolic link, at the end of the path or on the way, is followed only
//   where the kernel's protected_symlinks rule would follow it: a link in a
//   sticky folder writable by everyone is followed only when it belongs to
//   the user running the program or to the folder's owner. Any other link
//   is refused (LinkNotFollowed) and left alone (platform/output_target.h).
// - An existing target that already holds exactly bytes is not touched.
// - An existing target keeps its permission bits (setuid and setgid dropped)
//   and, where allowed, its owner and group; it is flushed to disk before it
//   takes the old file's place, and the old file goes to the trash (see
//   platform/trash.h) where one on its device can take it, else it is
//   dropped. The target's path holds the whole old or the whole new content
//   at every moment.
// - An existing target without write permission is refused, also for root.
// - Where the folder allows no new file but the target is writable, the
//   target is written in place once the room for the new content is
//   reserved; where it cannot be reserved the write is refused. The old
//   content does not go to the trash then.
// Throws Failure; afterwards the old target is untouched and no temporary
// file is left.
void WriteFileAtomically(const QByteArray& native_path, QByteArrayView bytes);

}  // namespace quillorn
