/*
 * Deals the cards by redrawing taken cells, and maps cell and face numbers to positions and
 * pictures.
 */
#include "puzzles/puzzleRound3/rules.h"

namespace puzzles::pairs {

Deal deal(std::mt19937& rng) {
  Deal d{};
  std::uniform_int_distribution<int> cell(1, kCells);
  for (int round = 0; round < 2; ++round)
    for (int f = 1; f <= kFaces; ++f) {
      int n;
      // Ends because fewer than 20 cells are filled before each placement.
      do n = cell(rng);
      while (d[n] != 0);
      d[n] = f;
    }
  return d;
}

Place cellPlace(int n) {
  static constexpr double kX[5] = {0.25, 0.375, 0.5, 0.625, 0.75};
  static constexpr double kY[4] = {0.25, 0.4125, 0.5875, 0.75};
  // Cell 7 gives r = 1, c = 1: place (0.375, 0.4125).
  const int r = (n - 1) / 5, c = (n - 1) % 5;
  return {kX[c], kY[r]};
}

int facePicture(int face, int pyramid) { return face + 10 * (pyramid - 1); }

}  // namespace puzzles::pairs
