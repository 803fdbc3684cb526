// Unscrambling a scrambled text gives it back, for any text that does not
// hold a NUL (paths never do).

#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"
#include "platform/event_pump.h"
#include "platform/failure.h"
#include "shell/scramble.h"

namespace {

class NoEvents : public quillorn::EventPump {
 public:
  bool runPendingEvents() override { return true; }
  void markWindowClosed() override {}
  bool windowClosed() const override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillorn;
  const auto f = fuzz::Fields(data, size, 1);
  NoEvents pump;
  try {
    const auto scrambled = ScrambleText(pump, f[0], kScrambleKey);
    FUZZ_CHECK(scrambled.has_value());
    FUZZ_CHECK(scrambled->size() == EncodeLosslessUtf8(f[0]).size());
    const auto back = UnscrambleText(pump, *scrambled, kScrambleKey);
    FUZZ_CHECK(back.has_value() && *back == f[0]);
  } catch (const Failure&) {
    FUZZ_CHECK(EncodeLosslessUtf8(f[0]).size() > 32767);
  }
  return 0;
}
