/*
 * Chooses the computer's next column and tests whether the player has four in a line. From the
 * fourth counter on, computerColumn takes a winning column first, then a block, then a random
 * draw, and passes the last two through safetyShift. It returns the choice and leaves the drop to
 * the scene. Row 1 is the top and row 6 the bottom; a scan returns its first match, so loop and
 * call order set the priority.
 */
#include "puzzles/puzzleRound14/rules.h"

namespace puzzles::fourInARow {

// Searches from the bottom up; 0 means a full column or one outside 1 to 7, and drop then leaves
// the grid unchanged.
int Grid::landingRow(int c) const {
  if (c < 1 || c > kColumns) return 0;
  for (int r = kRows; r >= 1; --r)
    if (at(r, c) == kEmpty) return r;
  return 0;
}

bool Grid::playable(int r, int c) const {
  if (!onGrid(r, c) || at(r, c) != kEmpty) return false;
  // The bottom row is tested first, so no row below it is read.
  return r == kRows || at(r + 1, c) != kEmpty;
}

int Grid::drop(int c, int who) {
  const int r = landingRow(c);
  if (r > 0) set(r, c, who);
  return r;
}

int Grid::filled() const {
  int n = 0;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) n += at(r, c) != kEmpty;
  return n;
}

namespace {

// A line of four cells from (r, c) in direction (dr, dc); callers keep it on the grid.
struct Line {
  int r, c, dr, dc;
  int row(int i) const { return r + i * dr; }
  int col(int i) const { return c + i * dc; }
};

int count(const Grid& g, const Line& l, int who) {
  int n = 0;
  for (int i = 0; i < 4; ++i) n += g.at(l.row(i), l.col(i)) == who;
  return n;
}

// Three of the four cells hold `who` and the fourth is empty and playable: that cell's column.
std::optional<int> gap(const Grid& g, const Line& l, int who) {
  // With three cells counted, the fourth is either empty or the opponent's; in the second case the
  // loop finds no match.
  if (count(g, l, who) != 3) return std::nullopt;
  for (int i = 0; i < 4; ++i)
    if (g.at(l.row(i), l.col(i)) == kEmpty)
      return g.playable(l.row(i), l.col(i)) ? std::optional<int>(l.col(i)) : std::nullopt;
  return std::nullopt;
}

// Three in a row from (r, s) with an open end: the right end first, then the left.
std::optional<int> openThree(const Grid& g, int who, int lastRow) {
  // Starts end at column 4 to keep s + 3 on the grid; three in columns 5 to 7 are left to rowGap,
  // whose line from 4 covers them.
  for (int r = 1; r <= lastRow; ++r)
    for (int s = 1; s <= 4; ++s) {
      if (g.at(r, s) != who || g.at(r, s + 1) != who || g.at(r, s + 2) != who) continue;
      if (g.playable(r, s + 3)) return s + 3;
      if (s >= 2 && g.playable(r, s - 1)) return s - 1;
    }
  return std::nullopt;
}

// Three stacked with the cell above empty.
std::optional<int> stackedThree(const Grid& g, int who) {
  // Rows 2 to 4 leave room for one cell above and two below. The empty cell above a stack is where
  // a counter lands, so playable is not needed.
  for (int r = 2; r <= 4; ++r)
    for (int c = 1; c <= kColumns; ++c)
      if (g.at(r, c) == who && g.at(r + 1, c) == who && g.at(r + 2, c) == who && g.at(r - 1, c) == kEmpty)
        return c;
  return std::nullopt;
}

std::optional<int> rowGap(const Grid& g, int who) {
  for (int r = 1; r <= kRows; ++r)
    for (int s = 1; s <= 4; ++s)
      if (auto c = gap(g, {r, s, 0, 1}, who)) return c;
  return std::nullopt;
}

std::optional<int> downRightGap(const Grid& g, int who) {
  for (int r = 1; r <= 3; ++r)
    for (int s = 1; s <= 4; ++s)
      if (auto c = gap(g, {r, s, 1, 1}, who)) return c;
  return std::nullopt;
}

std::optional<int> downLeftGap(const Grid& g, int who) {
  for (int r = 1; r <= 3; ++r)
    for (int s = 4; s <= kColumns; ++s)
      if (auto c = gap(g, {r, s, 1, -1}, who)) return c;
  return std::nullopt;
}

// The player's open two in rows 1 to 5: the left end when it stands on something, else the right.
std::optional<int> openTwo(const Grid& g) {
  // The bounds keep row r + 1 and columns c - 1 and c + 2 on the grid.
  for (int r = 1; r <= 5; ++r)
    for (int c = 2; c <= 5; ++c) {
      if (g.at(r, c) != kPlayer || g.at(r, c + 1) != kPlayer) continue;
      if (g.at(r, c - 1) != kEmpty || g.at(r, c + 2) != kEmpty) continue;
      if (g.at(r + 1, c - 1) != kEmpty) return c - 1;
      if (g.at(r + 1, c + 2) != kEmpty) return c + 2;
    }
  return std::nullopt;
}

int drawOpen(const Grid& g, int lo, int hi, const Random& random) {
  // At least one column from lo to hi must be open, or the loop would not end.
  int c = random(lo, hi);
  while (g.full(c)) c = random(lo, hi);
  return c;
}

}  // namespace

// Tests the player's lines only; a computer win is already known from winScan when its column is
// chosen.
bool fourTest(const Grid& g) {
  for (int r = 1; r <= kRows; ++r)
    for (int s = 1; s <= 4; ++s)
      if (count(g, {r, s, 0, 1}, kPlayer) == 4) return true;
  for (int c = 1; c <= kColumns; ++c)
    for (int r = 1; r <= 3; ++r)
      if (count(g, {r, c, 1, 0}, kPlayer) == 4) return true;
  for (int r = 1; r <= 3; ++r) {
    for (int s = 1; s <= 4; ++s)
      if (count(g, {r, s, 1, 1}, kPlayer) == 4) return true;
    for (int s = 4; s <= kColumns; ++s)
      if (count(g, {r, s, 1, -1}, kPlayer) == 4) return true;
  }
  return false;
}

std::optional<int> winScan(const Grid& g) {
  if (auto c = openThree(g, kComputer, kRows)) return c;
  if (auto c = stackedThree(g, kComputer)) return c;
  if (auto c = rowGap(g, kComputer)) return c;
  if (auto c = downRightGap(g, kComputer)) return c;
  return downLeftGap(g, kComputer);
}

std::optional<int> blockScan(const Grid& g) {
  // Row 6 is skipped here, so a three on it is found by rowGap, after the stacked threes.
  if (auto c = openThree(g, kPlayer, 5)) return c;
  if (auto c = stackedThree(g, kPlayer)) return c;
  if (auto c = rowGap(g, kPlayer)) return c;
  if (auto c = downRightGap(g, kPlayer)) return c;
  if (auto c = downLeftGap(g, kPlayer)) return c;
  return openTwo(g);
}

int safetyShift(const Grid& g, int c) {
  struct Test {
    int cells[3][2];  // offsets (rows down, columns right) from the cell above the landing cell
    int step;
  };
  static constexpr Test tests[] = {
      {{{0, 1}, {0, 2}, {0, 3}}, +1},    {{{0, -1}, {0, -2}, {0, -3}}, -1},
      {{{0, -1}, {0, 1}, {0, 2}}, +1},   {{{0, 1}, {0, -1}, {0, -2}}, -1},
      {{{1, -1}, {2, -2}, {3, -3}}, -1}, {{{1, -1}, {-1, 1}, {2, -2}}, -1},
      {{{1, 1}, {2, 2}, {3, 3}}, +1},    {{{1, 1}, {-1, -1}, {2, 2}}, +1},
  };
  int R = g.landingRow(c);
  if (R <= 1) R = 2;
  const int above = R - 1;
  // Each test asks whether the player's counters line up with the cell above the landing cell.
  // Landing in row 5 of column 3 with the player in row 4, columns 4 to 6, moves c to 4.
  for (const Test& t : tests) {
    bool onGrid = true, all = true;
    for (const auto& o : t.cells) {
      const int r = above + o[0], col = c + o[1];
      if (!Grid::onGrid(r, col)) onGrid = false;
      else if (g.at(r, col) != kPlayer) all = false;
    }
    if (onGrid && all) c += t.step;
  }
  return c;
}

Move computerColumn(const Grid& g, int k, const Random& random) {
  if (k <= 1) return {4, false};
  int c;
  // Before counter 4 neither side has three counters down, so no scan for a three is needed.
  if (k <= 3) {
    c = drawOpen(g, 2, 6, random);
  } else {
    c = random(3, 5);
    if (auto b = blockScan(g)) c = *b;
    // The win is looked for after the block but returns at once, so it takes precedence and skips
    // the shift.
    if (auto win = winScan(g)) return {*win, true};
  }
  if (g.full(c)) c = drawOpen(g, 1, kColumns, random);
  c = safetyShift(g, c);
  if (g.full(c)) c = drawOpen(g, 1, kColumns, random);
  return {c, false};
}

}  // namespace puzzles::fourInARow
