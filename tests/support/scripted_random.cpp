/*
 * Hands out queued draws front first, then a fixed 0.5 once the queue is empty.
 */
#include "tests/support/scripted_random.h"

namespace quillorn::testing {

double ScriptedRandom::next() {
  if (draws.empty()) return 0.5;
  const double draw = draws.front();
  draws.pop_front();
  return draw;
}

}  // namespace quillorn::testing
