#include "platform/failure.h"
#include "platform/real_file_system.h"

namespace quillorn {

// Folder scanning services; filled in with the folder scan.
int LinuxFileSystem::attributes(const QString&) { throw Failure(FailureKind::InvalidArgument); }
QStringList LinuxFileSystem::subFolderNames(const QString&) { return {}; }
QStringList LinuxFileSystem::fileNamesMatching(const QString&, const QString&) { return {}; }
bool LinuxFileSystem::isExistingFile(const QString&) { return false; }

}  // namespace quillorn
