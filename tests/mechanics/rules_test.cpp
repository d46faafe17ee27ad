// The rules of the round mechanics that need no scene: the countdown step of each tick length,
// the payout, the skill wheel's sectors, elimination, the outcome flags and the hand-over target.
#include <gtest/gtest.h>

#include "rounds/mechanics/clock.h"
#include "rounds/mechanics/end.h"
#include "rounds/mechanics/money.h"
#include "rounds/mechanics/skillwheel.h"

using namespace rounds;

TEST(RoundClockRules, CountdownStepOfEveryTickInUse) {
  struct Case {
    double tick;
    int step;
  };
  // The rounds' tick lengths and their countdown steps; 75 ms and less have none.
  const Case cases[] = {{1000, 56}, {200, 38}, {160, 32}, {140, 28}, {260, 43}, {220, 40},
                        {600, 53},  {500, 51}, {76, 1},   {75, 0},   {60, -15}, {50, -30}};
  for (const auto& c : cases) {
    EXPECT_EQ(countdownStep(c.tick), c.step) << "tick " << c.tick;
    if (c.step >= 1) {
      EXPECT_LE((60 - c.step) * c.tick, 4500) << "at most 4.5 s before time-up, tick " << c.tick;
    }
  }
}

TEST(TimeMoneyRules, PayoutIsStepsTimesMultiplierTimesRate) {
  EXPECT_EQ(payout(45, 2, 10), 900);
  EXPECT_EQ(payout(30, 75, 20), 45000);
  EXPECT_EQ(payout(60, 100, 500), 3000000);
  EXPECT_EQ(payout(0, 5, 10), 0);
  EXPECT_EQ(sumLine(2, 45, 10), "2 X 45 X $10 - $900");
}

TEST(SkillWheelRules, SectorTable) {
  int counts[101] = {};
  for (int k = 1; k <= kSkillSectors; ++k) ++counts[skillMultiplier(k)];
  EXPECT_EQ(counts[25], 11);
  EXPECT_EQ(counts[50], 11);
  EXPECT_EQ(counts[75], 12);
  EXPECT_EQ(counts[100], 11);
  // Outer angle 8 (k - 1): 352 degrees is k 45, 24 is k 4, 16 is k 3.
  EXPECT_EQ(skillMultiplier(45), 25);
  EXPECT_EQ(skillMultiplier(4), 100);
  EXPECT_EQ(skillMultiplier(3), 25);
  EXPECT_EQ(skillMultiplier(21), 25);
  EXPECT_EQ(skillMultiplier(20), 50);
}
