#pragma once

// The process's memory as tests measure and limit it.

#include <sys/resource.h>
#include <unistd.h>

#include <QtGlobal>
#include <fstream>
#include <string>

// AddressSanitizer reserves far more address space than it uses and cannot
// run under a limit: tests that set one are left out of its build.
#if defined(__SANITIZE_ADDRESS__)
#define QUILLORN_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLORN_UNDER_ASAN 1
#endif
#endif

namespace quillorn::testing {

// Lowers the process's address-space limit while it lives.
class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_AS, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_AS, &limit);
  }
  ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &saved_); }
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

 private:
  rlimit saved_{};
};

// Bytes of address space the process is using now.
inline qint64 AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  qint64 pages = 0;
  statm >> pages;
  return pages * sysconf(_SC_PAGESIZE);
}

// The peak resident memory, as the kernel counts it since it was last reset.
inline qint64 PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6));
  return -1;
}

inline bool ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  return bool(clear.flush());
}

}  // namespace quillorn::testing
