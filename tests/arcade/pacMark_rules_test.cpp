// The maze chase's rules: cell centres, the neighbour rule at the grid's edges, the layout and
// path files and the order coins are laid in.
#include <gtest/gtest.h>

#include "arcade/pacMark/rules.h"

using namespace arcade::pacMark;

namespace {

// A layout listing cells 1..n plus the three coinless cells, one a line.
std::string layout(int coinCells, const std::string& eol = "\n") {
  std::string s;
  int listed = 0;
  for (int c = 1; c <= kCells && listed < coinCells; ++c) {
    if (c == 50 || c == 63 || c == 64) continue;
    s += std::to_string(c) + eol;
    ++listed;
  }
  return s + "50" + eol + "63" + eol + "64" + eol;
}

}  // namespace

TEST(PacMarkRules, CellCentres) {
  const double w = 1422, h = 800;
  EXPECT_DOUBLE_EQ(centreX(1, w), w / 2 - 378);
  EXPECT_DOUBLE_EQ(centreY(1, h), h / 2 - 225);
  EXPECT_DOUBLE_EQ(centreX(126, w), w / 2 + 376);
  EXPECT_DOUBLE_EQ(centreY(126, h), h / 2 + 223);
  EXPECT_DOUBLE_EQ(centreX(63, w), w / 2 - 378 + 58 * 6);
  EXPECT_DOUBLE_EQ(centreY(63, h), h / 2 - 225 + 56 * 4);
  EXPECT_EQ(rowOf(63), 5);
  EXPECT_EQ(columnOf(63), 7);
  EXPECT_EQ(cellAt(4, 8), 50);
}

// A step across the grid's edge goes nowhere: the end of one row does not lead into the next.
TEST(PacMarkRules, NeighbourRuleAtEveryEdge) {
  struct Case {
    int cell;
    Dir d;
    int want;
  };
  for (auto c : {Case{14, Dir::right, 0}, Case{15, Dir::left, 0}, Case{28, Dir::right, 0}, Case{113, Dir::left, 0},
                 Case{1, Dir::up, 0}, Case{14, Dir::up, 0}, Case{113, Dir::down, 0}, Case{126, Dir::down, 0},
                 Case{1, Dir::left, 0}, Case{126, Dir::right, 0}, Case{63, Dir::up, 49}, Case{63, Dir::down, 77},
                 Case{63, Dir::left, 62}, Case{63, Dir::right, 64}, Case{13, Dir::right, 14}, Case{16, Dir::left, 15},
                 Case{63, Dir::none, 0}, Case{0, Dir::up, 0}, Case{127, Dir::left, 0}}) {
    EXPECT_EQ(neighbour(c.cell, c.d), c.want) << "cell " << c.cell << " dir " << int(c.d);
  }
  Board b;
  b.open[62] = b.open[63] = b.open[15] = b.open[14] = true;
  EXPECT_EQ(b.stepTo(63, Dir::left), 62);
  EXPECT_EQ(b.stepTo(63, Dir::right), 0);  // a wall
  EXPECT_EQ(b.stepTo(14, Dir::right), 0);  // cell 15 is open, but across the edge
}

TEST(PacMarkRules, LayoutFiles) {
  std::string why;
  auto b = parseBoard(layout(81), &why);
  ASSERT_TRUE(b) << why;
  auto order = layingOrder(*b);
  ASSERT_EQ(order.size(), 81u);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  for (int c : {50, 63, 64}) {
    EXPECT_TRUE(b->isOpen(c));
    EXPECT_FALSE(b->coinCell[c]);
  }
  EXPECT_TRUE(parseBoard(layout(81, "\r\n"), &why)) << why;
  std::string noFinalEnd = layout(81);
  noFinalEnd.pop_back();
  EXPECT_TRUE(parseBoard(noFinalEnd, &why)) << why;
  for (const std::string& bad : {layout(80), layout(82), layout(81) + "1\n", layout(81) + "\n", layout(81) + "127\n",
                                 "0\n" + layout(81), "12a\n" + layout(80), " 7\n" + layout(80),
                                 layout(81, "\r"), std::string("1\n2\n")}) {
    EXPECT_FALSE(parseBoard(bad, &why)) << bad.substr(0, 20);
    EXPECT_FALSE(why.empty());
  }
  // Without cell 63 open there is no start.
  std::string noStart = layout(81);
  noStart.replace(noStart.find("\n63\n"), 4, "\n");
  EXPECT_FALSE(parseBoard(noStart, &why));
}

TEST(PacMarkRules, PathFiles) {
  std::string why;
  auto p = parsePath("2\n16\r\n15\n1", &why);
  ASSERT_TRUE(p) << why;
  EXPECT_EQ(*p, (std::vector<int>{2, 16, 15, 1}));
  for (const std::string& bad : {std::string(""), std::string("\n"), std::string("2\n\n3\n"), std::string("2\n127\n"),
                                 std::string("x\n"), std::string("2\r3\n")})
    EXPECT_FALSE(parsePath(bad, &why)) << bad;
}

TEST(PacMarkRules, RewardTakenOnlyMovingRightOrDown) {
  EXPECT_TRUE(takesReward(64, Dir::right));
  EXPECT_TRUE(takesReward(64, Dir::down));
  EXPECT_FALSE(takesReward(64, Dir::left));
  EXPECT_FALSE(takesReward(64, Dir::up));
  EXPECT_FALSE(takesReward(63, Dir::right));
}
