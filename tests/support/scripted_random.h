#pragma once

#include <deque>
#include <optional>

#include "platform/random_source.h"

namespace quillorn::testing {

// Draws the numbers the test queues, then 0.5 for ever (a draw of 51, which
// opens no web site); keeps the last seed it was given.
class ScriptedRandom : public RandomSource {
 public:
  std::deque<double> draws;
  std::optional<unsigned> seededWith;

  void seed(unsigned seed) override { seededWith = seed; }
  double next() override;
};

}  // namespace quillorn::testing
