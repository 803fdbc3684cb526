// ReplaceAll on tokens and on raw bytes against a plain reference.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "text_ops/token_text.h"
#include "text_ops/transformations.h"

namespace {

using Text = std::u32string;

Text ReferenceReplaceAll(const Text& text, const Text& find, const Text& by) {
  if (find.empty()) return text;
  Text result;
  size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, find.size(), find) == 0) {
      result += by;
      i += find.size();
    } else {
      result += text[i++];
    }
  }
  return result;
}

}  // namespace

// Any typed bytes, valid UTF-8 or not: on bytes a match begins and ends at
// a character's edge, so both forms find the same places.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillorn;
  const auto f = fuzz::Fields(data, size, 3);
  QByteArray bytes[3];
  TokenText tokens[3];
  for (int i = 0; i < 3; ++i) {
    bytes[i] = EncodeLosslessUtf8(f[i]);
    tokens[i] = TokensOfBytes(bytes[i]);
  }
  const TokenText expected(
      ReferenceReplaceAll(Text(tokens[0].view()), Text(tokens[1].view()), Text(tokens[2].view())));
  FUZZ_CHECK(ReplaceAll(tokens[0], tokens[1], tokens[2]) == expected);
  FUZZ_CHECK(ReplaceAll(bytes[0], bytes[1], bytes[2]) == BytesOfTokens(expected));
  return 0;
}
