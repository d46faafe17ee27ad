// The sliding picture: a 4 x 4 grid of tiles with one cell empty. Cells are numbered 1 to 16 row
// by row from the top left; tile i belongs in cell i.
#pragma once
#include <array>
#include <vector>

namespace puzzles::picture {

inline constexpr int kCells = 16;
inline constexpr int kSide = 4;
inline constexpr double kPitch = 125;  // units between cell centres; also a tile's side
inline constexpr int kScripts = 5;     // shuffle scripts per picture
inline constexpr int kScriptSteps = 10;

bool isCell(int c);
// The cells that share a side with cell c (none for a number that names no cell).
const std::vector<int>& neighbours(int c);
bool adjacent(int a, int b);
// A cell's centre as an offset from the grid's centre.
double cellX(int c);
double cellY(int c);

// The cell whose tile is left out of picture k (1..4).
int hiddenCell(int picture);
// Shuffle script s (1..5) of picture k: ten cell numbers, some of which slide nothing.
const std::array<int, kScriptSteps>& script(int picture, int s);

// `pieceAt[c]` (c = 1..16) is the tile in cell c, 0 for the one empty cell.
struct Board {
  std::array<int, kCells + 1> pieceAt{};

  int emptyCell() const;
  // Slides the tile in cell c into the empty cell when c is its neighbour. Returns the cell the
  // tile moved to, or 0 when nothing moved (c empty, not a neighbour, or no cell at all).
  int slide(int c);
  // Every cell that holds a tile holds its own.
  bool solved() const;
  // The cells hold the fifteen shown tiles and one gap, each once.
  bool isPermutation() const;
  // The finished picture can be reached from here by slides.
  bool solvable(int picture) const;
};

// The cells to tap, in order, that bring a solvable position home in the fewest slides (empty
// when it is solved or cannot be solved).
std::vector<int> solution(const Board& b, int picture);

// The finished picture with picture k's hidden tile left out.
Board home(int picture);
// Runs a list of steps through `slide` and returns how many slid.
int runSteps(Board& b, const std::array<int, kScriptSteps>& steps);

}  // namespace puzzles::picture
