#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillorn {
namespace {

std::vector<double> Draws(RandomSource& random, int count) {
  std::vector<double> draws;
  for (int i = 0; i < count; ++i) draws.push_back(random.next());
  return draws;
}

// The start-up draw is seeded from the time of day, so the same second must
// give the same draw, however many numbers were drawn before.
TEST(MersenneTwisterSourceTest, SameSeedGivesTheSameNumbersInTheUnitInterval) {
  MersenneTwisterSource random;
  random.seed(45296);
  const std::vector<double> first = Draws(random, 100);
  random.seed(45296);
  EXPECT_EQ(Draws(random, 100), first);
  random.seed(45297);
  EXPECT_NE(Draws(random, 100), first);
  for (const double draw : first) {
    EXPECT_GE(draw, 0.0);
    EXPECT_LT(draw, 1.0);
  }
}

}  // namespace
}  // namespace quillorn
