#include "platform/pseudo_file_system.h"

#include <sys/vfs.h>

#include <algorithm>
#include <array>

namespace quillorn {
namespace {

// The file system magic numbers statfs reports (see linux/magic.h; a few are
// missing from older headers, so all are spelled out here).
constexpr std::array<unsigned long, 15> kPseudoFileSystemMagic = {
    0x9fa0,      // proc
    0x62656572,  // sysfs
    0x27e0eb,    // cgroup
    0x63677270,  // cgroup2
    0x1cd1,      // devpts
    0x64626720,  // debugfs
    0x74726163,  // tracefs
    0x73636673,  // securityfs
    0x6165676c,  // pstore
    0xcafe4a11,  // bpf
    0x62656570,  // configfs
    0x65735543,  // fusectl
    0x19800202,  // mqueue
    0x42494e4d,  // binfmt_misc
    0x958458f6,  // hugetlbfs
};

}  // namespace

bool IsOnKernelPseudoFileSystem(const QByteArray& native_folder) {
  struct statfs info {};
  if (::statfs(native_folder.constData(), &info) != 0) return false;
  const auto magic = static_cast<unsigned long>(info.f_type) & 0xffffffffUL;
  return std::find(kPseudoFileSystemMagic.begin(), kPseudoFileSystemMagic.end(), magic) !=
         kPseudoFileSystemMagic.end();
}

}  // namespace quillorn
