#pragma once

#include <QByteArray>

namespace quillorn {

// True when the folder lies on one of the kernel's own pseudo file systems
// (proc, sysfs, cgroup, devpts, debugfs, tracefs, securityfs, pstore, bpf,
// configfs, fusectl, mqueue, binfmt_misc, hugetlbfs). Their folders are the
// operating system's, not the user's, and the scan treats them as system
// folders. False when the file system cannot be asked.
bool IsOnKernelPseudoFileSystem(const QByteArray& native_folder);

}  // namespace quillorn
