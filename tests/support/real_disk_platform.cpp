/*
 * Wires a Platform to the real file system and this struct's doubles, which are declared before it
 * and so already exist when it is built.
 */
#include "tests/support/real_disk_platform.h"

#include "platform/file_system.h"

namespace quillorn::testing {

RealDiskPlatform::RealDiskPlatform(const QString& program_folder)
    : platform{RealFileSystem(), dialogs, pump, settings, desktop, clock, random, program_folder} {
  desktop.desktop = program_folder;
  desktop.home = program_folder;
}

}  // namespace quillorn::testing
