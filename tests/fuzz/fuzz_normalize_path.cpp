// NormalizePath against a reference: every pair of "/" becomes one, left to
// right, without overlap.

#include <cstdio>
#include <cstdlib>

#include "file_list/path_rules.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = quillorn::fuzz::Fields(data, size, 1)[0];
  QString expected;
  for (qsizetype i = 0; i < path.size(); ++i) {
    expected += path[i];
    if (path[i] == u'/' && i + 1 < path.size() && path[i + 1] == u'/') ++i;
  }
  FUZZ_CHECK(quillorn::NormalizePath(path) == expected);
  return 0;
}
