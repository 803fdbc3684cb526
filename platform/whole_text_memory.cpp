/*
 * Turns a physical memory size and an optional address-space limit into the largest file size
 * whose text may be held whole.
 */
#include "platform/whole_text_memory.h"

#include <algorithm>

namespace quillorn {

qint64 LargestFileToHold(qint64 physical_memory, std::optional<qint64> address_space_left) {
  qint64 room = physical_memory / 2;
  // A negative room left counts as none; with 8 GiB physical and no limit, 4 GiB / 7 gives about
  // 585 MiB.
  if (address_space_left) room = std::min(room, std::max<qint64>(0, *address_space_left));
  return room / kWholeTextBytesPerFileByte;
}

}  // namespace quillorn
