#include "bench/cases.h"

namespace quillorn::bench {

void RunWindowCases(const QString&) {}

}  // namespace quillorn::bench
