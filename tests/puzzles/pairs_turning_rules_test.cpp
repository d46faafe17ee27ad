// The memory pairs' deal and card places, and the turning tiles' quarter turns and solve.
#include <gtest/gtest.h>

#include <map>

#include "puzzles/puzzleRound3/rules.h"
#include "puzzles/puzzleRound4/rules.h"

namespace {

TEST(PairsRules, EveryFaceLiesOnExactlyTwoCells) {
  std::mt19937 rng(5);
  // Tallies the faces seen on cell 1 over all 300 deals; the fixed seed makes the final check for
  // all ten repeatable.
  std::map<int, int> faceOfCell1;
  for (int round = 0; round < 300; ++round) {
    const auto d = puzzles::pairs::deal(rng);
    std::map<int, int> count;
    for (int n = 1; n <= puzzles::pairs::kCells; ++n) ++count[d[n]];
    ASSERT_EQ(count.size(), 10u);
    for (auto [face, c] : count) {
      EXPECT_GE(face, 1);
      EXPECT_LE(face, 10);
      EXPECT_EQ(c, 2);
    }
    ++faceOfCell1[d[1]];
  }
  EXPECT_EQ(faceOfCell1.size(), 10u) << "any face may land on any cell";
}

TEST(PairsRules, CellsAndPictures) {
  using puzzles::pairs::cellPlace;
  EXPECT_DOUBLE_EQ(cellPlace(1).x, 0.25);
  EXPECT_DOUBLE_EQ(cellPlace(1).y, 0.25);
  EXPECT_DOUBLE_EQ(cellPlace(8).x, 0.5);
  // Exact on purpose: an even third of the way from 0.25 to 0.75 would be about 0.4167.
  EXPECT_DOUBLE_EQ(cellPlace(8).y, 0.4125);
  EXPECT_DOUBLE_EQ(cellPlace(20).x, 0.75);
  EXPECT_DOUBLE_EQ(cellPlace(20).y, 0.75);
  EXPECT_EQ(puzzles::pairs::facePicture(1, 1), 1);
  EXPECT_EQ(puzzles::pairs::facePicture(10, 2), 20);
  // The second argument moves on by tens: face 7 in set 3 is 7 + 2 * 10 = 27.
  EXPECT_EQ(puzzles::pairs::facePicture(7, 3), 27);
}

TEST(TurningRules, QuarterTurnsAndUpright) {
  using namespace puzzles::turning;
  struct Case {
    int angle, taps;
    bool up;
  };
  // Angles may run past 360 and count by their remainder: 450 leaves 90, so three more turns reach
  // 720.
  for (auto c : {Case{90, 3, false}, Case{180, 2, false}, Case{270, 1, false}, Case{360, 0, true},
                 Case{450, 3, false}, Case{630, 1, false}, Case{720, 0, true}, Case{1080, 0, true}}) {
    EXPECT_EQ(tapsToUpright(c.angle), c.taps) << c.angle;
    EXPECT_EQ(upright(c.angle), c.up) << c.angle;
  }
  std::mt19937 rng(9);
  for (int round = 0; round < 100; ++round) {
    auto a = deal(rng);
    EXPECT_EQ(uprightCount(a), 0);
    int taps = 0;
    for (int k = 1; k <= kTiles; ++k) {
      EXPECT_TRUE(a[k] == 90 || a[k] == 180 || a[k] == 270);
      // Count before turning, since an upright tile needs 0 taps.
      taps += tapsToUpright(a[k]);
      a[k] += 90 * tapsToUpright(a[k]);
    }
    EXPECT_TRUE(solved(a));
    // Sixteen tiles, none dealt upright, need one to three taps each, hence 16 to 48.
    EXPECT_GE(taps, 16);
    EXPECT_LE(taps, 48);
  }
  EXPECT_DOUBLE_EQ(tileOffset(1).x, -166);
  EXPECT_DOUBLE_EQ(tileOffset(16).x, 164);
  EXPECT_DOUBLE_EQ(tileOffset(16).y, 164);
  // Tile 7 is in the second row, so numbers run along rows: -166 + 110 = -56.
  EXPECT_DOUBLE_EQ(tileOffset(7).y, -56);
}

}  // namespace
