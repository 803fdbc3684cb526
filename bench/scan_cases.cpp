#include "bench/cases.h"

namespace quillorn::bench {

void RunScanCases(const QString&) {}

}  // namespace quillorn::bench
