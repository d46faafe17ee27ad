/*
 * Deals the start angles and judges them by their remainder modulo 360, so an angle may keep
 * growing with the taps.
 */
#include "puzzles/puzzleRound4/rules.h"

namespace puzzles::turning {

Angles deal(std::mt19937& rng) {
  Angles a{};
  std::uniform_int_distribution<int> quarter(1, 3);
  for (int k = 1; k <= kTiles; ++k) a[k] = 90 * quarter(rng);
  return a;
}

bool upright(int angle) { return angle % 360 == 0; }

int uprightCount(const Angles& a) {
  int n = 0;
  for (int k = 1; k <= kTiles; ++k) n += upright(a[k]);
  return n;
}

bool solved(const Angles& a) { return uprightCount(a) == kTiles; }

// The outer remainder turns an upright tile's 360 into 0 taps; 450 gives 270 / 90 = 3.
int tapsToUpright(int angle) { return ((360 - angle % 360) % 360) / 90; }

Offset tileOffset(int k) {
  const int r = (k - 1) / 4, c = (k - 1) % 4;
  return {-166.0 + 110 * c, -166.0 + 110 * r};
}

}  // namespace puzzles::turning
