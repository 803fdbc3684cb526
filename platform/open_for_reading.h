#pragma once

#include <QByteArray>

#include "platform/unique_fd.h"

namespace quillorn {

// Opens native_path for reading, without blocking on a FIFO. Symbolic links
// on the way and at the end are followed only where the link rule allows
// (platform/link_rule.h), whatever fs.protected_symlinks says: a link that
// another user planted in a folder shared by all (/tmp and the like) is
// refused with LinkNotFollowed, so it cannot lead the program to read a
// file its planter chose. Throws Failure.
UniqueFd OpenForReading(const QByteArray& native_path);

}  // namespace quillorn
