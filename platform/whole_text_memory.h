#pragma once

#include <QtGlobal>
#include <optional>

namespace quillorn {

// Bytes of memory that applying an operation to a file held whole may take
// at its peak, per byte of the file. A file in the code page is transformed
// on its bytes: its bytes (1) and the result (1). A file in UTF-16 mode is
// held as tokens of four bytes, at most one per two bytes of the file: its
// bytes and tokens (1 + 2), then tokens and result (2 + 2), then result and
// its encoding, at most three bytes per two bytes of the file (2 + 1.5).
// What an operation adds (a text after every line break) comes on top,
// which is what the room between that peak of four and seven is for.
constexpr qint64 kWholeTextBytesPerFileByte = 7;

// The largest file whose text may be held whole: its peak may take half the
// physical memory, and no more than the room left in the address space when
// that is limited.
qint64 LargestFileToHold(qint64 physical_memory, std::optional<qint64> address_space_left);

}  // namespace quillorn
