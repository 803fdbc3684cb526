// ReplaceAll on text and on raw bytes against a plain reference.

#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"
#include "text_ops/transformations.h"

namespace {

QString ReferenceReplaceAll(const QString& text, const QString& find, const QString& by) {
  if (find.isEmpty()) return text;
  QString result;
  qsizetype i = 0;
  while (i < text.size()) {
    if (QStringView(text).mid(i).startsWith(find)) {
      result += by;
      i += find.size();
    } else {
      result += text[i++];
    }
  }
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillorn;
  const auto f = fuzz::Fields(data, size, 3);
  const QString expected = ReferenceReplaceAll(f[0], f[1], f[2]);
  FUZZ_CHECK(ReplaceAll(f[0], f[1], f[2]) == expected);
  if (EncodesAsCleanUtf8(f[1]) && EncodesAsCleanUtf8(f[2])) {
    const QByteArray bytes =
        ReplaceAll(EncodeLosslessUtf8(f[0]), EncodeLosslessUtf8(f[1]), EncodeLosslessUtf8(f[2]));
    FUZZ_CHECK(bytes == EncodeLosslessUtf8(expected));
  }
  return 0;
}
