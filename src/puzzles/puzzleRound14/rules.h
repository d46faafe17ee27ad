// Four in a row: the stand of 7 columns and 6 rows, where a dropped counter lands, the player's
// four-in-a-row test and the computer's rule-based choice of column. Everything is a function of
// the grid, the computer's move number and a random draw; nothing here draws or keeps state.
//
// Rows are 1 (top) to 6, columns 1 (left) to 7; cell (r, c) is number 7 (r - 1) + c.
#pragma once
#include <array>
#include <functional>
#include <optional>

namespace puzzles::fourInARow {

inline constexpr int kRows = 6;
inline constexpr int kColumns = 7;
inline constexpr int kEmpty = 0;
inline constexpr int kPlayer = 2;
inline constexpr int kComputer = 7;

// A whole number from lo to hi inclusive (the app's random generator in the scene).
using Random = std::function<int(int lo, int hi)>;

class Grid {
 public:
  Grid() { cells_.fill(kEmpty); }
  static bool onGrid(int r, int c) { return r >= 1 && r <= kRows && c >= 1 && c <= kColumns; }
  static int cellNumber(int r, int c) { return kColumns * (r - 1) + c; }
  // The value of a cell; a cell off the grid reads as empty, but no rule asks for one.
  int at(int r, int c) const { return onGrid(r, c) ? cells_[cellNumber(r, c)] : kEmpty; }
  void set(int r, int c, int v) {
    if (onGrid(r, c)) cells_[cellNumber(r, c)] = v;
  }
  bool full(int c) const { return at(1, c) != kEmpty; }
  // The row of the column's lowest empty cell, 0 when the column is full.
  int landingRow(int c) const;
  // Empty, and either in row 6 or standing on a filled cell.
  bool playable(int r, int c) const;
  // Drops `who` into column c; returns the landing row (0 and nothing changes when full).
  int drop(int c, int who);
  int filled() const;

 private:
  std::array<int, kRows * kColumns + 1> cells_{};
};

struct Move {
  int column = 4;
  bool winning = false;
  bool operator==(const Move&) const = default;
};

// True when some row, column or diagonal holds four player counters.
bool fourTest(const Grid& g);
// A column whose landing cell completes four computer counters.
std::optional<int> winScan(const Grid& g);
// A column that stops a threat of the player's.
std::optional<int> blockScan(const Grid& g);
// Moves column c (not full) off a cell that would make playable a cell completing the player's
// lines; the shifted column is not tested for fullness here.
int safetyShift(const Grid& g, int c);
// The computer's k-th move (k from 1 to 21). Asked only while the grid has empty cells.
Move computerColumn(const Grid& g, int k, const Random& random);

}  // namespace puzzles::fourInARow
