// The maze chase's rules, apart from its display: the 14 x 9 grid, its cells' centres, which
// neighbour a direction leads to, the layout and path files and the order the coins are laid in.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace arcade::pacMark {

inline constexpr int kColumns = 14;
inline constexpr int kRows = 9;
inline constexpr int kCells = kColumns * kRows;
inline constexpr int kCoins = 81;
inline constexpr int kStartCell = 63;   // Mark's start
inline constexpr int kRewardCell = 64;  // where the heart and the pass token appear
inline constexpr int kAboveReward = 50;
inline constexpr int kHome1 = 1, kHome2 = kCells;  // the mummies' homes

enum class Dir { none, up, down, left, right };

inline int rowOf(int cell) { return (cell - 1) / kColumns + 1; }
inline int columnOf(int cell) { return (cell - 1) % kColumns + 1; }
inline int cellAt(int row, int column) { return (row - 1) * kColumns + column; }

// A cell's centre in content units on a screen w x h.
double centreX(int cell, double w);
double centreY(int cell, double h);

// The neighbouring cell in a direction, or 0 when it lies outside the grid (no wrapping from one
// row's end into the next).
int neighbour(int cell, Dir d);

struct Board {
  std::array<bool, kCells + 1> open{};     // index 0 unused
  std::array<bool, kCells + 1> coinCell{}; // marked to carry a coin in a laying
  bool isOpen(int cell) const { return cell >= 1 && cell <= kCells && open[cell]; }
  // The cell a step that way reaches when it is open and inside the grid, else 0.
  int stepTo(int cell, Dir d) const {
    int n = neighbour(cell, d);
    return isOpen(n) ? n : 0;
  }
};

// Reads the layout: one open cell number a line. Cells 50, 63 and 64 carry no coin and every
// other listed cell does; exactly 81 coin cells, cell 63 open, each cell once. Refused, with the
// reason, for anything else (a line that is not a number 1..126, a blank line, a stray carriage
// return).
std::optional<Board> parseBoard(const std::string& text, std::string* error = nullptr);

// Reads a mummy's path: one cell number 1..126 a line, at least one line.
std::optional<std::vector<int>> parsePath(const std::string& text, std::string* error = nullptr);

// The coin cells in laying order (cell 1 to 126): the k-th gets coin k.
std::vector<int> layingOrder(const Board& b);

// A step into the reward cell takes what shows there only when it moves right or down.
bool takesReward(int to, Dir d);

}  // namespace arcade::pacMark
