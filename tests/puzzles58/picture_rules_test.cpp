// The sliding picture: neighbours, slides, the solve test and every shuffle script's end position.
#include <gtest/gtest.h>

#include <set>

#include "puzzles/puzzleRound6/rules.h"

namespace puzzles::picture {
namespace {

TEST(PictureRules, NeighboursShareASide) {
  EXPECT_EQ(neighbours(1), (std::vector<int>{2, 5}));
  EXPECT_EQ(neighbours(8), (std::vector<int>{4, 7, 12}));
  EXPECT_EQ(neighbours(11), (std::vector<int>{7, 10, 12, 15}));
  EXPECT_FALSE(adjacent(4, 5));  // the end of a row is not next to the start of the next
  for (int bad : {0, 17, 76, -3}) EXPECT_TRUE(neighbours(bad).empty()) << bad;
  EXPECT_EQ(cellX(1), -187.5);
  EXPECT_EQ(cellY(16), 187.5);
  EXPECT_EQ(cellX(7), 62.5);
}

TEST(PictureRules, SlidesOnlyANeighbourOfTheGap) {
  Board b = home(1);  // gap in cell 9
  const Board before = b;
  for (int c : {9, 1, 11, 76, 0, 17}) {
    EXPECT_EQ(b.slide(c), 0) << c;
    EXPECT_EQ(b.pieceAt, before.pieceAt);
  }
  EXPECT_EQ(b.slide(10), 9);
  EXPECT_EQ(b.pieceAt[9], 10);
  EXPECT_EQ(b.emptyCell(), 10);
  EXPECT_TRUE(b.isPermutation());
  EXPECT_FALSE(b.solved());
  EXPECT_EQ(b.slide(9), 10);  // and back home
  EXPECT_TRUE(b.solved());
}

TEST(PictureRules, SolvedIgnoresWhereTheGapIs) {
  Board b = home(3);
  EXPECT_TRUE(b.solved());
  b.pieceAt[13] = 14;
  b.pieceAt[14] = 0;
  EXPECT_FALSE(b.solved());
}

// Each script from the finished picture: the slides it makes and the position it leaves, row by
// row from the top. Pictures 3 and 4 share their scripts.
TEST(PictureRules, EveryShuffleScriptEndsWhereExpected) {
  struct Case {
    int picture, script, slides;
    std::array<int, kCells> end;
  };
  const Case cases[] = {
      {1, 1, 8, {1, 2, 3, 4, 5, 6, 7, 8, 10, 14, 0, 11, 13, 15, 16, 12}},
      {1, 2, 10, {2, 3, 7, 4, 1, 6, 5, 8, 10, 11, 0, 12, 13, 14, 15, 16}},
      {1, 3, 10, {1, 3, 6, 4, 5, 2, 7, 8, 10, 14, 0, 12, 13, 15, 11, 16}},
      {1, 4, 10, {1, 2, 3, 4, 5, 11, 6, 8, 10, 14, 7, 16, 13, 0, 12, 15}},
      {1, 5, 8, {1, 2, 3, 4, 6, 0, 7, 8, 5, 10, 14, 12, 13, 15, 11, 16}},
      {2, 1, 10, {2, 3, 0, 4, 9, 6, 5, 8, 10, 11, 7, 12, 13, 14, 15, 16}},
      {2, 2, 10, {0, 2, 4, 8, 5, 3, 6, 12, 9, 10, 7, 11, 13, 14, 15, 16}},
      {2, 3, 10, {5, 3, 6, 4, 9, 0, 2, 8, 10, 11, 7, 12, 13, 14, 15, 16}},
      {2, 4, 10, {5, 7, 2, 4, 6, 0, 3, 12, 9, 10, 8, 11, 13, 14, 15, 16}},
      {2, 5, 10, {2, 6, 3, 4, 5, 0, 10, 8, 14, 11, 7, 12, 9, 13, 15, 16}},
      {3, 1, 9, {1, 3, 7, 4, 5, 2, 8, 12, 9, 6, 0, 11, 14, 10, 15, 16}},
      {3, 2, 9, {1, 2, 3, 4, 10, 5, 6, 8, 11, 7, 0, 12, 9, 14, 15, 16}},
      {3, 3, 9, {1, 3, 7, 4, 5, 2, 11, 8, 9, 10, 6, 12, 14, 0, 15, 16}},
      {3, 4, 9, {0, 1, 3, 4, 5, 2, 7, 8, 9, 6, 10, 11, 14, 15, 16, 12}},
      {3, 5, 9, {1, 2, 3, 4, 5, 11, 6, 8, 10, 14, 7, 12, 9, 15, 16, 0}},
  };
  for (const Case& c : cases) {
    for (int picture : c.picture == 3 ? std::vector<int>{3, 4} : std::vector<int>{c.picture}) {
      SCOPED_TRACE("picture " + std::to_string(picture) + " script " + std::to_string(c.script));
      Board b = home(picture);
      EXPECT_EQ(runSteps(b, script(picture, c.script)), c.slides);
      EXPECT_EQ(std::vector<int>(b.pieceAt.begin() + 1, b.pieceAt.end()), std::vector<int>(c.end.begin(), c.end.end()));
      EXPECT_TRUE(b.isPermutation());
      EXPECT_TRUE(b.solvable(picture));
      EXPECT_FALSE(b.solved());
      // The scripted player's way home: no longer than undoing the shuffle, and it gets there.
      const auto taps = solution(b, picture);
      EXPECT_LE(static_cast<int>(taps.size()), c.slides);
      for (int cell : taps) ASSERT_NE(b.slide(cell), 0) << cell;
      EXPECT_TRUE(b.solved());
    }
  }
}

TEST(PictureRules, SolvableFollowsTheParityOfTheGap) {
  Board b = home(2);
  EXPECT_TRUE(b.solvable(2));
  std::swap(b.pieceAt[15], b.pieceAt[16]);  // one swapped pair can never be slid home
  EXPECT_FALSE(b.solvable(2));
  b.pieceAt[16] = 14;                       // a tile twice is no position at all
  EXPECT_FALSE(b.isPermutation());
  EXPECT_FALSE(b.solvable(2));
}

}  // namespace
}  // namespace puzzles::picture
