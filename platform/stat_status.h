#pragma once

#include <sys/stat.h>

#include "platform/file_system.h"

namespace quillorn {

// What a stat or fstat of a file tells, as the program keeps it.
PathStatus StatusFrom(const struct stat& info);

}  // namespace quillorn
