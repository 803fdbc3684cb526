// OutputNameFor against the rule as stated: split at every ".", drop the
// last piece, join the rest each followed by ".", remove the final "." and
// append ".txt"; a name without "." fails.

#include <cstdio>
#include <cstdlib>

#include "batch/output_name.h"
#include "fuzz_input.h"
#include "platform/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString name = quillorn::fuzz::Fields(data, size, 1)[0];
  QStringList pieces = name.split(u'.');
  pieces.removeLast();
  QString joined;
  for (const QString& piece : pieces) joined += piece + u'.';
  try {
    const QString result = quillorn::OutputNameFor(name);
    FUZZ_CHECK(!joined.isEmpty());
    joined.chop(1);
    FUZZ_CHECK(result == joined + QStringLiteral(".txt"));
  } catch (const quillorn::Failure&) {
    FUZZ_CHECK(joined.isEmpty());
  }
  return 0;
}
