#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace quillorn {

// Replaces the file at native_path by bytes so that a failure never leaves a
// truncated file: the bytes go to a temporary file in the same folder, which
// is renamed over the target once whole.
//
// - A symbolic link is written through to its target.
// - An existing target keeps its permission bits (setuid and setgid dropped)
//   and, where allowed, its owner and group; it is flushed to disk before the
//   rename so that a crash keeps the old content or the new, never neither.
// - An existing target without write permission is refused, also for root.
// - Where the folder allows no new file but the target is writable, the
//   target is written in place.
// Throws Failure; afterwards the old target is untouched and no temporary
// file is left.
void WriteFileAtomically(const QByteArray& native_path, QByteArrayView bytes);

}  // namespace quillorn
