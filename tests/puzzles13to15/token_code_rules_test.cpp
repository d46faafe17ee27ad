// Six tokens' snapping and solve test; the code breaker's marking.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "puzzles/puzzleRound13/rules.h"
#include "puzzles/puzzleRound15/rules.h"

namespace st = puzzles::sixTokens;
namespace cb = puzzles::codeBreaker;

TEST(SixTokens, SnapTakesTheHighestOverlappedCell) {
  const auto mid = [](int a, int b) {
    const st::Point p = st::cellCentre(a), q = st::cellCentre(b);
    return st::Point{(p.x + q.x) / 2, (p.y + q.y) / 2};
  };
  const st::Point c8 = st::cellCentre(8);
  struct Case {
    const char* what;
    st::Point at;
    int cell;
  } cases[] = {
      {"near cell 8 only", {c8.x + 14, c8.y - 14}, 8},
      {"touching cell 9 counts", {c8.x + 14.5, c8.y}, 9},
      {"between 8 and 9", mid(8, 9), 9},
      {"between 8 and 14", mid(8, 14), 14},
      {"where 8, 9, 14 and 15 meet", mid(8, 15), 15},
      {"just past the overlap of cell 1", {st::cellCentre(1).x - 40.6, st::cellCentre(1).y}, 0},
      {"a token's home", st::home(1), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(st::snapCell(c.at), c.cell) << c.what;
  EXPECT_DOUBLE_EQ(st::cellCentre(1).x, -135);
  EXPECT_DOUBLE_EQ(st::cellCentre(36).y, -105 + 5 * 55);
}

TEST(SixTokens, EveryArrangementWithNoSharedLineSolvesAndNothingElse) {
  // All arrangements of one token a row: exactly the four of six-queens solve, the mirror of the
  // first placement (5, 9, 13, 24, 28, 32) among them.
  std::vector<int> cols = {1, 2, 3, 4, 5, 6};
  std::set<std::vector<int>> solutions;
  do {
    std::array<int, 6> cells{};
    for (int r = 0; r < 6; ++r) cells[r] = 6 * r + cols[r];
    if (st::solved(cells)) solutions.insert({cells.begin(), cells.end()});
  } while (std::next_permutation(cols.begin(), cols.end()));
  const std::set<std::vector<int>> expected = {
      {2, 10, 18, 19, 27, 35}, {3, 12, 14, 23, 25, 34}, {4, 7, 17, 20, 30, 33}, {5, 9, 13, 24, 28, 32}};
  EXPECT_EQ(solutions, expected);

  // Any token on any cell of a placement, in any order.
  EXPECT_TRUE(st::solved({35, 2, 27, 10, 19, 18}));
  // A token at home (0) or two tokens on one cell never solve.
  EXPECT_FALSE(st::solved({2, 10, 18, 19, 27, 0}));
  EXPECT_FALSE(st::solved({2, 10, 18, 19, 27, 27}));
}

TEST(CodeBreaker, MarksCountExactAndColourMatchesWithRepeats) {
  struct Case {
    cb::Pegs code, guess;
    int green, red;
  } cases[] = {
      {{1, 1, 2, 2}, {1, 2, 1, 1}, 1, 2}, {{3, 3, 3, 3}, {3, 1, 1, 1}, 1, 0},
      {{1, 2, 3, 4}, {4, 3, 2, 1}, 0, 4}, {{1, 2, 3, 4}, {5, 5, 6, 6}, 0, 0},
      {{2, 2, 5, 6}, {2, 5, 2, 2}, 1, 2}, {{1, 1, 2, 2}, {2, 2, 1, 1}, 0, 4},
      {{6, 5, 4, 3}, {6, 5, 4, 3}, 4, 0},
  };
  // 1122 against 1211 (the guess as code): one exact, two misplaced.
  EXPECT_EQ(cb::mark({1, 2, 1, 1}, {1, 1, 2, 2}), (cb::Marks{1, 3}));
  for (const auto& c : cases) {
    const cb::Marks m = cb::mark(c.code, c.guess);
    EXPECT_EQ(m.exact, c.green);
    EXPECT_EQ(m.red(), c.red);
    EXPECT_EQ(m.broken(), c.green == 4);
  }
}
