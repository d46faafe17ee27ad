// Shape path: the six boards, where a step may go, and the walk with its hearts.
#pragma once
#include <array>
#include <random>
#include <vector>

namespace puzzles::shapePath {

// One of the 48 cells, numbered down each column and then across; cell 1 is the start, 48 the end.
struct Cell {
  int column = 0;          // 0 (A) to 11 (E)
  int row = 0;             // 1 to 5, from the top
  double x = 0, y = 0;     // offsets from the screen centre
  int colour = 0, shape = 0;
};
constexpr int cellCount = 48, startCell = 1, endCell = 48;
using Board = std::array<Cell, cellCount + 1>;  // entry 0 unused

// Board k, 1 to 6.
const Board& board(int k);

// The board a round plays: 1 to 4, or 5 to 6 on the third pyramid.
int drawBoard(int pyramid, std::mt19937& rng);

// The cell in a column and row, or 0 where the board has none.
int cellAt(int column, int row);

// Whether a step may go from one cell to the other (never back onto the start cell).
bool leadsTo(int from, int to);

// Whether a step from a onto b is correct: the same colour or the same form.
bool matches(const Cell& a, const Cell& b);

// A shortest walk of correct steps from a cell to the end cell (the cells after `from`), empty
// when there is none.
std::vector<int> shortestPath(const Board& b, int from);

// The walk across one board: the current cell, the hearts left, and the cell a wrong step
// closed until another is tapped.
class Walk {
 public:
  enum class Step { ignored, correct, solved, wrong, lost };
  explicit Walk(const Board& b) : board_(&b) {}

  // A tap on a cell while the board takes taps.
  Step tap(int cell);

  int current() const { return current_; }
  int hearts() const { return hearts_; }

 private:
  const Board* board_;
  int current_ = startCell;
  int hearts_ = 3;
  int closed_ = 0;
};

}  // namespace puzzles::shapePath
