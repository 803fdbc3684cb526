// Decoding any bytes in the code page and encoding them again gives the
// same bytes back.

#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  FUZZ_CHECK(quillorn::EncodeLosslessUtf8(quillorn::DecodeLosslessUtf8(bytes)) == bytes);
  return 0;
}
