#pragma once
// Which animation the program plays when it starts: while the pack's "ISA" key is
// nonzero any of its listed animations, afterwards one start in five on average.
#include <cstdint>

// A generator of integers 0..32767, seeded from the time when the program starts an
// animation (tests seed it themselves).
struct StartupRandom {
  uint32_t state = 1;
};
void SeedStartupRandom(StartupRandom& random, uint32_t seed);
int NextStartupRandom(StartupRandom& random);

// The animation number for count listed animations, a draw r of 0..32767 and the
// pack's "ISA" value: -1 when nothing is listed, else r mod count while isa is nonzero
// and r mod (5 * count) afterwards. Only numbers below count play, so a number of count
// or more plays nothing.
int ChooseStartupAnimation(int count, int isa, int r);
