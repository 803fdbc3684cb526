#pragma once

#include <QByteArray>
#include <optional>

namespace quillorn {

// Which mount a file was reached through. Two bind mounts of one disk share
// a device number but not a mount: a file can be renamed or linked only
// within one mount, so that, not the device, says where it can go.
// Nothing when the kernel cannot tell.
std::optional<quint64> MountIdOf(int fd);

// The top folder of the mount that holds folder_path (absolute, as the
// kernel names the open folder) and whose identity is mount_id: the last
// folder on the way up that is still on that mount.
QByteArray MountTopOf(QByteArray folder_path, quint64 mount_id);

}  // namespace quillorn
