// The camel race's rules: the wheel's value table over one turn of the ring, its angles and
// clicks, the bonus prizes, and the win rule.
#include <gtest/gtest.h>

#include <map>

#include "shop/camel/rules.h"

using namespace shop::camel;

TEST(CamelWheel, ValueTableOverOneTurn) {
  // Both ends are inclusive, so {1, 1, 25} covers a single step.
  struct Range { int from, to, value; };
  const Range table[] = {{1, 1, 25},   {2, 5, 100},   {6, 9, 75},    {10, 13, 50}, {14, 16, 25},
                         {17, 20, 100}, {21, 24, 75}, {25, 28, 50}, {29, 30, 25}};
  std::map<int, int> cover;
  for (const auto& r : table)
    for (int j = r.from; j <= r.to; ++j) {
      EXPECT_EQ(valueOf(j), r.value) << "step " << j;
      // Counts what `valueOf` returns, not what the table says, so a gap or overlap in the ranges
      // changes the totals. They must add up to the ring: 6 + 8 + 8 + 8 = 30.
      ++cover[valueOf(j)];
    }
  // 25 covers 6 of the 30 steps, the others 8 each.
  EXPECT_EQ(cover, (std::map<int, int>{{25, 6}, {50, 8}, {75, 8}, {100, 8}}));
}

TEST(CamelWheel, StepsAnglesAndClicks) {
  // Steps run from 1 to 30 and wrap to 1, never to 0.
  EXPECT_EQ(nextStep(30), 1);
  EXPECT_EQ(nextStep(1), 2);
  // A step is 360 / 30 = 12 degrees. The rings turn in opposite directions, so their angles add up
  // to 360: step 1 gives 12 and 348, step 30 gives 0 and 360.
  EXPECT_EQ(outerAngle(30), 0);
  EXPECT_EQ(innerAngle(30), 360);
  EXPECT_EQ(outerAngle(1), 12);
  EXPECT_EQ(innerAngle(1), 348);
  EXPECT_EQ(outerAngle(29), 348);
  EXPECT_EQ(kWheelSteps * kStepMs, 900) << "one turn in 900 ms";
  int clicksPerTurn = 0;
  // Ten of the thirty steps click; the single steps checked below pin down where they fall,
  // including silence on the last.
  for (int j = 1; j <= kWheelSteps; ++j) clicksPerTurn += clicks(j);
  EXPECT_EQ(clicksPerTurn, 10);
  EXPECT_TRUE(clicks(2));
  EXPECT_TRUE(clicks(29));
  EXPECT_FALSE(clicks(30));
}

TEST(CamelWheel, BadgesAndBonusPrizes) {
  struct Case { int value, badge; bool life, pass, jackpot; core::Money cash; };
  // Each value gives exactly one kind of prize, except that 100 pairs the jackpot with cash.
  const Case cases[] = {{25, 1, true, false, false, 0},
                        {50, 2, false, false, false, 50000},
                        {75, 3, false, true, false, 0},
                        {100, 4, false, false, true, 100000}};
  for (const auto& c : cases) {
    EXPECT_EQ(badgeOf(c.value), c.badge);
    const BonusPrize p = bonusOf(c.value);
    EXPECT_EQ(p.life, c.life) << c.value;
    EXPECT_EQ(p.pass, c.pass) << c.value;
    EXPECT_EQ(p.jackpot, c.jackpot) << c.value;
    EXPECT_EQ(p.cash(), c.cash) << c.value;
    // Steps matter only where money is counted up: 50000 over 50 steps is 1000 a step, 100000 is
    // 2000.
    if (c.cash) {
      EXPECT_EQ(p.steps, 50) << "50 steps, one every 100 ms";
    }
  }
}

TEST(CamelRace, OnlyAStrictLeadWins) {
  struct Case { double player, computer; bool win; };
  const Case cases[] = {{311, 361, false},  // the start: the computer 50 ahead
                        {411, 411, false},  // a dead heat is a loss
                        {411.5, 411, true},
                        {900, 361, true}};
  for (const auto& c : cases) EXPECT_EQ(playerWins(c.player, c.computer), c.win) << c.player << " " << c.computer;
  // The lead matches the starting positions above, 361 - 311.
  EXPECT_EQ(kComputerLead, 50);
}
