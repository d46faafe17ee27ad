// Four in a row: landing, the player's four, and the computer's scans in their stated order.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "puzzles/puzzleRound14/rules.h"

using namespace puzzles::fourInARow;

namespace {

// Six rows of seven, top first: '.' empty, 'Y' the player's counter, 'R' the computer's.
Grid grid(const std::vector<std::string>& rows) {
  Grid g;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) {
      const char ch = rows[r - 1][c - 1];
      g.set(r, c, ch == 'Y' ? kPlayer : ch == 'R' ? kComputer : kEmpty);
    }
  return g;
}

// A random source that answers from a list (and fails the test when it runs dry).
struct Draws {
  std::vector<int> values;
  size_t next = 0;
  Random fn() {
    return [this](int lo, int hi) {
      EXPECT_LT(next, values.size()) << "more draws than scripted";
      int v = next < values.size() ? values[next++] : lo;
      EXPECT_GE(v, lo);
      EXPECT_LE(v, hi);
      return v;
    };
  }
};

}  // namespace

TEST(FourBoard, DropsLandOnTheLowestEmptyCellAndFullColumnsRefuse) {
  Grid g;
  EXPECT_EQ(g.landingRow(4), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(g.drop(4, i % 2 ? kPlayer : kComputer), 6 - i);
  EXPECT_TRUE(g.full(4));
  EXPECT_EQ(g.drop(4, kPlayer), 0);
  EXPECT_EQ(g.filled(), 6);
  EXPECT_TRUE(g.playable(6, 3));
  EXPECT_FALSE(g.playable(5, 3));
  EXPECT_FALSE(g.playable(6, 4));
}

TEST(FourBoard, FourTestSeesEveryDirectionAndNothingLess) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    bool four;
  } cases[] = {
      {"row 6, columns 1-4", {".......", ".......", ".......", ".......", ".......", "YYYY..."}, true},
      {"row 6, columns 4-7", {".......", ".......", ".......", ".......", ".......", "...YYYY"}, true},
      {"three and a computer counter", {".......", ".......", ".......", ".......", ".......", "YYYR..."}, false},
      {"a column", {".......", ".......", "..Y....", "..Y....", "..Y....", "..Y...."}, true},
      {"down-right diagonal", {"Y......", ".Y.....", "..Y....", "...Y...", ".......", "......."}, true},
      {"down-left diagonal", {".......", ".......", "......Y", ".....Y.", "....Y..", "...Y..."}, true},
      {"a broken diagonal", {".......", ".......", "......Y", ".....Y.", "....R..", "...Y..."}, false},
      {"computer's four", {".......", ".......", ".......", ".......", ".......", "RRRR..."}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(fourTest(grid(c.rows)), c.four) << c.what;
}

TEST(FourOpponent, ScansPickTheFirstHitInTheirOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::optional<int> win, block;
  } cases[] = {
      {"row gap wins (W3)", {".......", ".......", ".......", ".......", ".......", "RR.R.YY"}, 3, std::nullopt},
      {"three with the right end open (W1)", {".......", ".......", ".......", ".......", ".......", ".RRR..."}, 5, std::nullopt},
      {"right end closed: the left end (W1)", {".......", ".......", ".......", ".......", ".......", ".RRRY.."}, 1, std::nullopt},
      {"three stacked (W2)", {".......", ".......", ".......", "R......", "R......", "R......"}, 1, std::nullopt},
      {"player's three in row 5, right end unplayable (B1 left)",
       {".......", ".......", ".......", ".......", ".YYY...", "RRRY.R."}, std::nullopt, 1},
      {"row 6 three is left to B3 (window 1-4 first)",
       {".......", ".......", ".......", ".......", ".......", ".YYY..."}, std::nullopt, 1},
      {"player's three stacked (B2)", {".......", ".......", ".......", "...Y...", "...Y...", "..RY.R."}, std::nullopt, 4},
      {"open two in row 5, left end supported (B6)",
       {".......", ".......", ".......", ".......", "..YY...", "RRRRYR."}, std::nullopt, 2},
  };
  for (const auto& c : cases) {
    const Grid g = grid(c.rows);
    if (c.win) {
      EXPECT_EQ(winScan(g), c.win) << c.what;
    }
    if (c.block) {
      EXPECT_EQ(blockScan(g), c.block) << c.what;
    }
  }

  // A diagonal whose missing cell is in row 4 (cells 22 to 28): the column of that cell.
  // Down-left from (3,4): (3,4) R, (4,3) the gap, standing on (5,3), (5,2) R, (6,1) R.
  const Grid d = grid({".......", ".......", "...R...", ".......", ".RYYY..", "RYYRY.."});
  EXPECT_EQ(winScan(d), 3);
  EXPECT_EQ(d.landingRow(3), 4);
}

TEST(FourOpponent, OpenTwoNeedsASupportedEndAndIgnoresRowSix) {
  // (5,3),(5,4) the player's, (5,2) and (5,5) empty; (6,5) filled, (6,2) empty: column 5.
  EXPECT_EQ(blockScan(grid({".......", ".......", ".......", ".......", "..YY...", "..RRR.."})), 5);
  // Neither end supported: no hit.
  EXPECT_EQ(blockScan(grid({".......", ".......", ".......", ".......", "..YY...", "..RR..."})), std::nullopt);
  // An open two in row 6 is never blocked by the open-two rule.
  EXPECT_EQ(blockScan(grid({".......", ".......", ".......", ".......", ".......", "..YY..."})), std::nullopt);
}

TEST(FourOpponent, ComputerColumnFollowsItsSteps) {
  Draws none;
  EXPECT_EQ(computerColumn(Grid{}, 1, none.fn()), (Move{4, false}));

  // A win beats a block and is never shifted.
  Draws d1{{4}};
  const Grid winOrBlock = grid({".......", ".......", ".......", ".......", "....YYY", "RR.RYYR"});
  EXPECT_EQ(computerColumn(winOrBlock, 4, d1.fn()), (Move{3, true}));

  // A winning column whose upper neighbour would complete the player's row stays where it is,
  // though the shift alone would move it.
  Draws d2{{5}};
  const Grid winUnderThreat = grid({".......", ".......", ".......", ".......", "....YYY", "RRR.YYR"});
  EXPECT_EQ(safetyShift(winUnderThreat, 4), 5);
  EXPECT_EQ(computerColumn(winUnderThreat, 5, d2.fn()), (Move{4, true}));

  // No hit, default 4 landing at (6,4), player's counters at (5,5),(5,6),(5,7): A1 moves to 5.
  Draws d3{{4}};
  const Grid shift = grid({".......", ".......", ".......", ".......", "....YYY", "....RYR"});
  EXPECT_EQ(blockScan(shift), std::nullopt);
  EXPECT_EQ(winScan(shift), std::nullopt);
  EXPECT_EQ(computerColumn(shift, 4, d3.fn()), (Move{5, false}));

  // Moves 2 and 3 draw from the inner columns until one is open, then shift.
  Draws d4{{2, 4}};
  Grid col2full;
  for (int i = 0; i < 6; ++i) col2full.drop(2, i % 2 ? kPlayer : kComputer);
  EXPECT_EQ(computerColumn(col2full, 2, d4.fn()), (Move{4, false}));
  EXPECT_EQ(d4.next, 2u);
}

TEST(FourOpponent, SafetyShiftTests) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int column, shifted;
  } cases[] = {
      // Landing row 6: the cell above the landing cell of column c is (5, c).
      {"A1 right three", {".......", ".......", ".......", ".......", "....YYY", "....RRR"}, 4, 5},
      {"A2 left three", {".......", ".......", ".......", ".......", "YYY....", "RRR...."}, 4, 3},
      {"A3 one left, two right", {".......", ".......", ".......", ".......", "..Y.YY.", "..R.RR."}, 4, 5},
      {"A4 one right, two left", {".......", ".......", ".......", ".......", ".YY.Y..", ".RR.R.."}, 4, 3},
      // Landing row 4 from here on: the cell above is (3, c).
      {"A5 down-left diagonal", {".......", ".......", ".......", "...Y...", "..Y.R..", ".Y..R.."}, 5, 4},
      {"A6 split down-left", {".......", ".....Y.", ".......", "...Y...", "..Y.R..", "....R.."}, 5, 4},
      {"A7 down-right diagonal", {".......", ".......", ".......", "...Y...", "..R.Y..", "..R..Y."}, 3, 4},
      {"A8 split down-right", {".......", "Y......", ".......", "..Y....", ".R.Y...", ".R....."}, 2, 3},
      {"no pattern", {".......", ".......", ".......", ".......", "....YY.", "....RR."}, 4, 4},
  };
  for (const auto& c : cases) EXPECT_EQ(safetyShift(grid(c.rows), c.column), c.shifted) << c.what;

  // A column holding five counters: R is taken as 2, so the row tests look at row 1 itself.
  const Grid five = grid({"....YYY", "...R...", "...Y...", "...R...", "...Y...", "...R..."});
  EXPECT_EQ(safetyShift(five, 4), 5);
}

TEST(FourOpponent, RandomGamesAlwaysGiveAnOpenColumnAndNeverMissAWin) {
  std::mt19937 rng(11);
  Random random = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int game = 0; game < 300; ++game) {
    Grid g;
    g.drop(4, kComputer);
    for (int k = 2; k <= 21 && g.filled() < 41; ++k) {
      // The player drops at random.
      int p = random(1, 7);
      while (g.full(p)) p = random(1, 7);
      g.drop(p, kPlayer);
      if (fourTest(g)) break;
      const Move m = computerColumn(g, k, random);
      ASSERT_GE(m.column, 1);
      ASSERT_LE(m.column, 7);
      ASSERT_FALSE(g.full(m.column));
      if (k <= 3) {
        EXPECT_GE(m.column, 2);
        EXPECT_LE(m.column, 6);
      }
      const bool couldWin = k >= 4 && winScan(g).has_value();
      EXPECT_EQ(m.winning, couldWin);
      g.drop(m.column, kComputer);
      if (m.winning) break;
    }
  }
}
