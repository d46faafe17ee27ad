// Spot the difference on the virtual clock: the ring boxes take their taps, a miss costs clock
// steps below position 52, time up is taken once, and the pair rotation moves on.
#include <cmath>

#include "puzzles/puzzleRound9/rules.h"
#include "second_series.h"

using namespace puzzles_test;

namespace {

TEST_F(SecondSeries, SpotRingBoxesTakeTheirTapsAndMissesPushTheClockOn) {
  auto gd = game(2);
  gd.spotCount[1] = 4;
  start("puzzleRound9", gd);
  const auto rings = *puzzles::spot::parseRings(resourceLines("spot/puzzle4.txt"));
  EXPECT_TRUE(h.shown("rightPicture"));
  // Inside ring 1's box, at its corner: a find, the ring shows.
  h.tapAt(cx() + rings[0].x + 26, cy() + rings[0].y - 31);
  EXPECT_EQ(h.find("spotRing1")->alpha, 1);
  EXPECT_EQ(plays("sounds/success.ogg"), 1);
  EXPECT_EQ(plays("sounds/negativebeep.ogg"), 0);
  // Found again: nothing. A miss during the second after a find: nothing either.
  h.tapAt(cx() + rings[0].x, cy() + rings[0].y);
  EXPECT_EQ(plays("sounds/success.ogg"), 1);
  h.tapAt(cx() + 160, cy() - 190);
  EXPECT_EQ(plays("sounds/negativebeep.ogg"), 0);
  // A second find 400 ms later counts; the picture takes taps 1000 ms after the first find.
  h.advance(400);
  h.tapAt(cx() + rings[1].x, cy() + rings[1].y);
  EXPECT_EQ(plays("sounds/success.ogg"), 2);
  h.advance(650);
  // Just outside every ring box, on the right picture: a miss, six clock steps within 1.2 s.
  double mx = cx() + 160, my = cy() - 195;
  for (const auto& r : rings) ASSERT_FALSE(std::abs(mx - cx() - r.x) <= 27 && std::abs(my - cy() - r.y) <= 33);
  const int before = position();
  ASSERT_LT(before, 52);
  h.tapAt(mx, my);
  EXPECT_EQ(plays("sounds/negativebeep.ogg"), 1);
  h.advance(1250);
  EXPECT_GE(position(), before + 6);
  EXPECT_LE(position(), before + 7) << "six penalty steps, and at most one of the clock's own";
  // The left picture and the title take nothing.
  h.tapAt(cx() - 160, cy());
  h.tapAt(cx(), cy() - 246);
  EXPECT_EQ(plays("sounds/negativebeep.ogg"), 1);
  // The pair moved on when the round began.
  EXPECT_EQ(gd.spotCount[1], 4);
  for (int k = 3; k <= 5; ++k) h.tapAt(cx() + rings[k - 1].x, cy() + rings[k - 1].y);
  EXPECT_TRUE(round()->solved());
  untilSceneChange(9000);
  ASSERT_EQ(h.scene(), "levelScreen");
  EXPECT_EQ(saved().spotCount[1], 5);
  EXPECT_GT(saved().score[1], 0);
}

TEST_F(SecondSeries, SpotMissesFromFiftyTwoOnlyBeepAndQuickMissesTakeOneLifeAtTimeUp) {
  auto gd = game(2);
  const int total = *puzzles::spot::parseTotal(resourceLines("spot/totalSpots.txt"));
  gd.spotCount[1] = total;  // the last pair: shown, and the slot goes back to the first
  start("puzzleRound9", gd);
  EXPECT_TRUE(h.find("rightPicture"));
  // Up to position 51 on the clock's own steps (1500 ms each).
  h.advance(1500 * 50 + 100);
  ASSERT_EQ(position(), 51);
  for (int i = 0; i < 3; ++i) h.tapAt(cx() + 22 + 3, cy() + 200);
  EXPECT_EQ(plays("sounds/negativebeep.ogg"), 3);
  h.advance(1300);
  EXPECT_EQ(position(), 61);
  h.advance(4000);
  untilSceneChange(6000);
  ASSERT_EQ(h.scene(), "levelScreen");
  EXPECT_EQ(saved().lives[1], 2) << "time up once, one life";
  EXPECT_EQ(saved().spotCount[1], 1);
}

TEST_F(SecondSeries, SpotMissAtFiftyTwoOnlyBeeps) {
  start("puzzleRound9", game(2));
  h.advance(1500 * 51 + 100);
  ASSERT_EQ(position(), 52);
  h.tapAt(cx() + 25, cy() + 200);
  EXPECT_EQ(plays("sounds/negativebeep.ogg"), 1);
  h.advance(1300);
  EXPECT_EQ(position(), 52);
}

}  // namespace
