// The line operations on tokens and on raw bytes against a reference that
// walks the text one character at a time.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "text_ops/operations.h"
#include "text_ops/token_text.h"
#include "text_ops/transformations.h"

namespace {

using Text = std::u32string;

// A line break ends only at "\n"; a "\r" on its own is an ordinary character here.
bool BreakAt(const Text& t, size_t i) { return t[i] == U'\n'; }
// A "\r" counts as part of a break only when a "\n" follows it directly, so "\r\n" is one break
// and "\r\r\n" holds a lone "\r" and then one break.
bool CrOfBreak(const Text& t, size_t i) {
  return t[i] == U'\r' && i + 1 < t.size() && t[i + 1] == U'\n';
}
// A byte-order mark stays before whatever goes before the first line.
size_t MarkLength(const Text& t) { return !t.empty() && t[0] == U'\uFEFF' ? 1 : 0; }

// Puts x after any byte-order mark, then after every "\n": "a\nb" with x ">" gives ">a\n>b", a
// trailing "\n" gives a last ">" on an empty line, and an empty text gives x alone.
Text ReferenceLineStarts(const Text& t, const Text& x) {
  Text r = t.substr(0, MarkLength(t)) + x;
  for (size_t i = MarkLength(t); i < t.size(); ++i) {
    r += t[i];
    if (BreakAt(t, i)) r += x;
  }
  return r;
}

// Puts x before the "\r" of each "\r\n" and before each "\n" without a "\r" before it, and once at
// the very end: "a\r\nb" with x "!" gives "a!\r\nb!".
Text ReferenceLineEnds(const Text& t, const Text& x) {
  Text r;
  for (size_t i = 0; i < t.size(); ++i) {
    const bool lone_lf = BreakAt(t, i) && !(i > 0 && t[i - 1] == U'\r');
    if (CrOfBreak(t, i) || lone_lf) r += x;
    r += t[i];
  }
  return r + x;
}

// Only the first break decides: "\r\n" when it comes first, otherwise "\n", also when the text has
// no break; "a\r\nb" gives "\r\na\r\nb".
Text ReferenceLineBreak(const Text& t) {
  Text line_break = U"\n";
  for (size_t i = 0; i < t.size(); ++i) {
    if (CrOfBreak(t, i)) line_break = U"\r\n";
    if (CrOfBreak(t, i) || BreakAt(t, i)) break;
  }
  return t.substr(0, MarkLength(t)) + line_break + t.substr(MarkLength(t));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillorn;
  const auto f = fuzz::Fields(data, size, 2);
  // Both forms start from the same bytes, so one reference on tokens serves the checks on tokens
  // and the checks on bytes.
  const QByteArray bytes = EncodeLosslessUtf8(f[0]);
  const QByteArray x_bytes = EncodeLosslessUtf8(f[1]);
  const TokenText text = TokensOfBytes(bytes);
  const TokenText x = TokensOfBytes(x_bytes);
  const TokenText starts(ReferenceLineStarts(Text(text.view()), Text(x.view())));
  const TokenText ends(ReferenceLineEnds(Text(text.view()), Text(x.view())));
  const TokenText line_break(ReferenceLineBreak(Text(text.view())));
  FUZZ_CHECK(AddToLineStarts(text, x) == starts);
  FUZZ_CHECK(AddToLineEnds(text, x) == ends);
  FUZZ_CHECK(HeadAfterMark(FirstLineBreakOf(text), text) == line_break);
  // On raw bytes each operation must give exactly the bytes of the reference tokens.
  FUZZ_CHECK(AddToLineStarts(bytes, x_bytes) == BytesOfTokens(starts));
  FUZZ_CHECK(AddToLineEnds(bytes, x_bytes) == BytesOfTokens(ends));
  FUZZ_CHECK(HeadAfterMark(FirstLineBreakOf(bytes), bytes) == BytesOfTokens(line_break));
  return 0;
}
