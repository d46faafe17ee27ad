// Six tokens: the 6 x 6 board's cells, where a released token snaps, and the solve test.
// Positions are offsets from the content centre (w/2, h/2).
#pragma once
#include <array>

namespace puzzles::sixTokens {

inline constexpr int kSide = 6;
inline constexpr int kCells = kSide * kSide;
inline constexpr int kTokens = 6;
inline constexpr double kCellPitch = 55;
// A token (55 x 55) overlaps a cell's square (26 x 26) when the centres are at most this far
// apart on each axis.
inline constexpr double kOverlap = 40.5;

struct Point {
  double x = 0, y = 0;
};

inline int rowOf(int cell) { return (cell - 1) / kSide + 1; }
inline int columnOf(int cell) { return cell - kSide * (rowOf(cell) - 1); }
// The centre of cell 1..36.
Point cellCentre(int cell);
// The token's home beside the board, tokens 1..6.
Point home(int token);
// The highest-numbered cell that a token released at `p` overlaps, 0 when none.
int snapCell(Point p);

// Recorded cells of the six tokens (0: not on the board). Solved when the six stand on six
// different cells of which no two share a row, a column or a diagonal.
bool solved(const std::array<int, kTokens>& cells);

}  // namespace puzzles::sixTokens
