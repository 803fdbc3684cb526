#pragma once

#include <QtGlobal>
#include <optional>

namespace quillorn {

// Bytes of memory that applying an operation to a file held whole takes at
// its peak, per byte of the file. The costliest way through is a file in the
// code page whose added texts do not encode as clean UTF-8, so that it is
// decoded: its bytes (1) and its decoded text, two bytes for each byte
// (2), are held together; then the decoded text (2), the result (2) and the
// room reserved for encoding the result back, three bytes per UTF-16 unit
// (3). A file in UTF-16 mode peaks at 3.5: its bytes and text (1 + 1),
// then text, result and encoding room (1 + 1 + 1.5). Measured on 256 MB
// files: 7.00 and 3.50 bytes of address space per byte; the resident peak
// is lower (5.00 for ASCII text), as the encoding room is touched only as
// far as it is used. What an operation adds (a text after every line
// break) comes on top.
constexpr qint64 kWholeTextBytesPerFileByte = 7;

// The largest file whose text may be held whole: its peak may take half the
// physical memory, and no more than the room left in the address space when
// that is limited.
qint64 LargestFileToHold(qint64 physical_memory, std::optional<qint64> address_space_left);

}  // namespace quillorn
