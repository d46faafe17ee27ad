/*
 * Turns the text rows into boards of numbered cells and judges steps across them. Cells are
 * counted down each column and then across, and build and cellAt must count alike because the
 * number is the index used everywhere else. A step passes two separate tests: leadsTo looks at
 * position only, matches at colour and shape. shortestPath and Walk::tap apply both, so a path
 * found from the current cell is one the walk accepts as correct.
 */
#include "puzzles/puzzleRound10/rules.h"

#include <algorithm>
#include <deque>
#include <sstream>
#include <string>

namespace puzzles::shapePath {

namespace {

// Each board row by row, the columns A, B, C1..C8, D, E; "c/s" is colour and form, "-" no cell.
// The board pictures are drawn from these rows too (tools/puzzles/make_content.py).
const char* const kRows[6][5] = {
    {"- - 4/6 2/6 4/6 2/4 4/4 4/4 3/4 2/5 - -",
     "- 2/5 4/5 2/5 1/6 1/4 1/5 2/5 3/6 1/6 3/4 -",
     "3/6 4/6 2/4 2/4 3/5 3/8 4/8 1/8 1/5 2/6 4/6 4/4",
     "- 4/4 4/5 1/5 1/4 1/8 3/6 2/4 2/5 4/5 4/4 -",
     "- - 1/8 4/8 2/6 3/4 4/4 4/4 2/8 2/6 - -"},
    {"- - 3/6 2/6 4/6 1/6 4/8 2/4 3/4 2/5 - -",
     "- 2/5 4/5 4/5 4/6 1/4 4/5 2/5 3/6 3/4 3/4 -",
     "2/4 2/6 1/4 2/4 3/6 2/8 4/4 2/4 1/4 4/6 1/6 1/4",
     "- 4/4 4/5 1/5 3/5 3/4 1/4 2/5 1/5 4/5 3/4 -",
     "- - 1/8 4/8 2/6 2/4 4/4 4/4 2/8 2/6 - -"},
    {"- - 3/6 2/6 4/6 1/6 1/8 4/8 3/8 2/5 - -",
     "- 2/5 4/5 3/4 3/6 1/4 4/6 2/5 3/6 3/4 1/6 -",
     "4/5 1/5 1/4 1/4 3/6 2/8 4/5 1/4 4/5 2/4 2/6 2/4",
     "- 4/4 1/5 4/5 2/4 3/4 2/4 2/5 3/4 4/5 1/4 -",
     "- - 1/8 4/8 1/8 1/4 2/4 1/8 4/4 2/6 - -"},
    {"- - 1/6 1/6 4/6 2/6 2/4 4/8 3/8 2/5 - -",
     "- 2/4 1/4 3/4 2/4 1/4 4/6 1/4 3/6 3/4 1/6 -",
     "1/8 1/4 2/4 1/5 1/6 2/6 2/5 4/4 4/5 2/5 1/4 1/4",
     "- 4/4 4/5 4/5 2/4 3/4 2/4 1/4 3/4 4/5 4/4 -",
     "- - 1/8 4/8 1/8 1/6 2/5 1/8 4/4 2/6 - -"},
    {"- - 2/6 1/6 1/5 2/6 2/4 4/8 3/8 2/5 - -",
     "- 4/5 2/4 3/4 2/4 1/4 4/6 1/4 3/6 3/5 3/6 -",
     "1/8 1/4 2/4 1/5 1/6 2/6 2/5 4/4 1/5 2/5 1/6 1/4",
     "- 4/5 4/4 4/5 3/4 4/4 1/4 4/8 1/8 4/4 4/4 -",
     "- - 1/8 4/8 2/8 2/6 4/6 4/8 4/4 2/6 - -"},
    {"- - 3/8 2/6 4/6 2/4 4/4 4/4 3/4 2/5 - -",
     "- 3/5 4/5 2/5 4/8 2/8 1/5 2/5 3/6 1/6 3/4 -",
     "3/6 2/6 2/4 2/4 3/5 4/4 4/6 1/4 4/5 2/6 1/6 1/4",
     "- 2/5 1/4 4/5 3/5 1/8 3/6 2/4 2/8 4/5 4/4 -",
     "- - 1/8 4/8 2/8 2/4 4/4 3/5 4/8 1/6 - -"},
};

constexpr double kColumnX[12] = {-287, -235, -183, -131, -79, -27, 25, 77, 129, 181, 233, 285};

// The rows a column holds: A and E the middle one, B and D three, the C columns all five.
constexpr bool hasRow(int column, int row) {
  // With these limits the columns hold 1 + 3 + 8 * 5 + 3 + 1 = 48 cells, which has to equal
  // cellCount, as build fills the array without checking its bounds.
  if (column == 0 || column == 11) return row == 3;
  if (column == 1 || column == 10) return row >= 2 && row <= 4;
  return row >= 1 && row <= 5;
}

// On board 1, column 2 and row 1 read "4/6": this becomes cell 5, after the one cell of column 0
// and the three of column 1, with colour 4, shape 6, x -183 and y -104.
Board build(int k) {
  Board b{};
  int n = 0;
  for (int column = 0; column < 12; ++column)
    for (int row = 1; row <= 5; ++row) {
      if (!hasRow(column, row)) continue;
      std::istringstream line(kRows[k - 1][row - 1]);
      std::string item;
      // Reads from the start of the row up to the wanted column; the "-" entries keep item
      // positions equal to column numbers.
      for (int c = 0; c <= column; ++c) line >> item;
      Cell& cell = b[++n];
      cell.column = column;
      cell.row = row;
      cell.x = kColumnX[column];
      // The three columns before D stand one unit lower.
      cell.y = (row - 3) * 52 + (column >= 7 && column <= 9 ? 1 : 0);
      // Colour and shape are taken from fixed character positions, so each must be a single digit.
      cell.colour = item[0] - '0';
      cell.shape = item[2] - '0';
    }
  return b;
}

}  // namespace

const Board& board(int k) {
  // Built once on the first call and kept for the whole run, so a Walk may hold a pointer to its
  // board.
  static const std::array<Board, 6> boards = {build(1), build(2), build(3), build(4), build(5), build(6)};
  // A number out of range gets the nearest board: 0 gives board 1, 9 gives board 6.
  return boards[std::clamp(k, 1, 6) - 1];
}

int drawBoard(int pyramid, std::mt19937& rng) {
  if (pyramid == 3) return std::uniform_int_distribution<int>(5, 6)(rng);
  return std::uniform_int_distribution<int>(1, 4)(rng);
}

// Counts the cells before the column, then those down to the row: column 2, row 3 gives 1 + 3 + 3
// = 7.
int cellAt(int column, int row) {
  if (column < 0 || column > 11 || !hasRow(column, row)) return 0;
  int n = 0;
  for (int c = 0; c < column; ++c)
    for (int r = 1; r <= 5; ++r) n += hasRow(c, r);
  for (int r = 1; r <= row; ++r) n += hasRow(column, r);
  return n;
}

bool leadsTo(int from, int to) {
  if (from < 1 || from > cellCount || to < 1 || to > cellCount || to == startCell || to == from) return false;
  const Board& b = board(1);  // every board has the same cells
  // The start leads to all three cells of the next column, including the two that lie diagonally.
  // The end has no such exception and is entered only from cell 46, beside it.
  if (from == startCell) return b[to].column == 1;
  const int dc = b[to].column - b[from].column, dr = b[to].row - b[from].row;
  return (dc == 0 && (dr == 1 || dr == -1)) || (dr == 0 && (dc == 1 || dc == -1));
}

bool matches(const Cell& a, const Cell& b) { return a.colour == b.colour || a.shape == b.shape; }

std::vector<int> shortestPath(const Board& b, int from) {
  // -1 marks a cell not reached yet, 0 the origin, and other values the cell it was reached from.
  // The origin must be a valid cell number, since it is used as an index.
  std::array<int, cellCount + 1> came{};
  came.fill(-1);
  came[from] = 0;
  std::deque<int> queue{from};
  while (!queue.empty() && came[endCell] < 0) {
    const int c = queue.front();
    queue.pop_front();
    for (int n = 1; n <= cellCount; ++n)
      if (came[n] < 0 && leadsTo(c, n) && matches(b[c], b[n])) came[n] = c, queue.push_back(n);
  }
  std::vector<int> path;
  if (came[endCell] < 0) return path;
  // Walks back from the end and leaves out the origin; when the origin is the end cell the path is
  // empty.
  for (int c = endCell; c != from; c = came[c]) path.insert(path.begin(), c);
  return path;
}

Walk::Step Walk::tap(int cell) {
  // An ignored tap changes nothing, so the closed cell stays closed and can't cost a second heart
  // in a row.
  if (hearts_ < 0 || current_ == endCell || cell == closed_ || !leadsTo(current_, cell)) return Step::ignored;
  closed_ = 0;
  if (matches((*board_)[current_], (*board_)[cell])) {
    current_ = cell;
    return cell == endCell ? Step::solved : Step::correct;
  }
  closed_ = cell;
  // Hearts run 3, 2, 1, 0 over three wrong steps; the fourth sets -1, which makes later taps
  // ignored. A wrong step leaves the current cell as it was.
  if (hearts_ == 0) {
    hearts_ = -1;  // the walk is over
    return Step::lost;
  }
  --hearts_;
  return Step::wrong;
}

}  // namespace puzzles::shapePath
