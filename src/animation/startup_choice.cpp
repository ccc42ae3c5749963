#include "animation/startup_choice.h"

void SeedStartupRandom(StartupRandom& random, uint32_t seed) { random.state = seed; }

// A linear congruential generator whose upper bits are taken, which alone are evenly
// spread.
int NextStartupRandom(StartupRandom& random) {
  random.state = random.state * 214013u + 2531011u;
  return static_cast<int>((random.state >> 16) & 0x7FFF);
}

int ChooseStartupAnimation(int count, int isa, int r) {
  if (count < 1) return -1;
  if (r < 0) r = -r;
  return isa ? r % count : r % (5 * count);
}
