// The line operations on text and on raw bytes against a reference that
// walks the text one character at a time.

#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"
#include "text_ops/operations.h"
#include "text_ops/transformations.h"

namespace {

bool BreakAt(const QString& t, qsizetype i) { return t[i] == u'\n'; }
bool CrOfBreak(const QString& t, qsizetype i) {
  return t[i] == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n';
}

QString ReferenceLineStarts(const QString& t, const QString& x) {
  QString r = x;
  for (qsizetype i = 0; i < t.size(); ++i) {
    r += t[i];
    if (BreakAt(t, i)) r += x;
  }
  return r;
}

QString ReferenceLineEnds(const QString& t, const QString& x) {
  QString r;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const bool lone_lf = BreakAt(t, i) && !(i > 0 && t[i - 1] == u'\r');
    if (CrOfBreak(t, i) || lone_lf) r += x;
    r += t[i];
  }
  return r + x;
}

QString ReferenceLineBreak(const QString& t) {
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (CrOfBreak(t, i)) return QStringLiteral("\r\n") + t;
    if (BreakAt(t, i)) return QStringLiteral("\n") + t;
  }
  return QStringLiteral("\n") + t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillorn;
  const auto f = fuzz::Fields(data, size, 2);
  const QString& text = f[0];
  const QString& x = f[1];
  const QString starts = ReferenceLineStarts(text, x);
  const QString ends = ReferenceLineEnds(text, x);
  const QString line_break = ReferenceLineBreak(text);
  FUZZ_CHECK(AddToLineStarts(text, x) == starts);
  FUZZ_CHECK(AddToLineEnds(text, x) == ends);
  FUZZ_CHECK(Concatenated(FirstLineBreakOf(text), text) == line_break);
  if (EncodesAsCleanUtf8(x)) {
    const QByteArray bytes = EncodeLosslessUtf8(text);
    const QByteArray x_bytes = EncodeLosslessUtf8(x);
    FUZZ_CHECK(AddToLineStarts(bytes, x_bytes) == EncodeLosslessUtf8(starts));
    FUZZ_CHECK(AddToLineEnds(bytes, x_bytes) == EncodeLosslessUtf8(ends));
  }
  return 0;
}
