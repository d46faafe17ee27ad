/*
 * Maps cells to positions, snaps a released token to a cell, and compares the recorded cells pair
 * by pair for the solve.
 */
#include "puzzles/puzzleRound13/rules.h"

#include <cmath>
#include <cstdlib>

namespace puzzles::sixTokens {

Point cellCentre(int cell) {
  return {-135 + kCellPitch * (columnOf(cell) - 1), -105 + kCellPitch * (rowOf(cell) - 1)};
}

Point home(int token) {
  static constexpr Point homes[kTokens] = {{-250, -70}, {-230, 30}, {-250, 130},
                                           {250, -70},  {230, 30},  {250, 130}};
  return homes[(token - 1 + kTokens) % kTokens];
}

int snapCell(Point p) {
  // Centres are 55 apart and the reach is 40.5, so a token can overlap two cells on an axis:
  // halfway between cells 1 and 2 gives 2.
  for (int cell = kCells; cell >= 1; --cell) {
    const Point c = cellCentre(cell);
    if (std::fabs(p.x - c.x) <= kOverlap && std::fabs(p.y - c.y) <= kOverlap) return cell;
  }
  return 0;
}

bool solved(const std::array<int, kTokens>& cells) {
  for (int i = 0; i < kTokens; ++i) {
    if (cells[i] < 1 || cells[i] > kCells) return false;
    // Comparing with earlier tokens only covers each pair once.
    for (int j = 0; j < i; ++j) {
      const int dr = rowOf(cells[i]) - rowOf(cells[j]);
      const int dc = columnOf(cells[i]) - columnOf(cells[j]);
      if (dr == 0 || dc == 0 || std::abs(dr) == std::abs(dc)) return false;
    }
  }
  return true;
}

}  // namespace puzzles::sixTokens
