#pragma once

#include <random>

namespace quillorn {

// A pseudo-random generator: seeded once, then drawn from.
class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // Starts the sequence afresh from seed; the same seed gives the same
  // numbers.
  virtual void seed(unsigned seed) = 0;

  // The next number, in [0, 1).
  virtual double next() = 0;
};

// A Mersenne Twister with a uniform distribution over [0, 1).
class MersenneTwisterSource : public RandomSource {
 public:
  void seed(unsigned seed) override;
  double next() override;

 private:
  std::mt19937 generator_;
  std::uniform_real_distribution<double> unitInterval_{0.0, 1.0};
};

}  // namespace quillorn
