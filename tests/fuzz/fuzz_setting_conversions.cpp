// The conversions of stored setting texts never crash, and a whole number
// they accept lies in the 16-bit range and agrees with the truth value.

#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"
#include "platform/failure.h"
#include "shell/setting_conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillorn;
  const QString text = fuzz::Fields(data, size, 1)[0];
  std::optional<int> number;
  try {
    number = ToWholeNumber(text);
    FUZZ_CHECK(*number >= -32768 && *number <= 32767);
  } catch (const Failure& failure) {
    FUZZ_CHECK(failure.kind() == FailureKind::TypeMismatch ||
               failure.kind() == FailureKind::Overflow);
  }
  try {
    const bool truth = ToTruthValue(text);
    // A number that rounds to something other than 0 is not 0 itself.
    if (number && *number != 0) FUZZ_CHECK(truth);
  } catch (const Failure& failure) {
    FUZZ_CHECK(failure.kind() == FailureKind::TypeMismatch);
    FUZZ_CHECK(!number);
  }
  return 0;
}
