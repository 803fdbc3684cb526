#include "platform/random_source.h"

namespace quillorn {

void MersenneTwisterSource::seed(unsigned seed) {
  generator_.seed(seed);
  // The distribution may hold state from earlier draws; a fresh seed must
  // give the same sequence every time.
  unitInterval_.reset();
}

double MersenneTwisterSource::next() { return unitInterval_(generator_); }

}  // namespace quillorn
