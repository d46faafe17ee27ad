// The prize wheel's rules: the segment of a stop angle, the meter and the effective charge, and
// every prize with its cap.
#include <gtest/gtest.h>

#include <random>

#include "rounds/wheelRound/rules.h"

using namespace rounds::wheel;

// Each segment spans 45 degrees and includes its upper edge, so 45 is still segment 1 and 46 is
// segment 2. Angles wrap at 360: 406 counts as 46, -1 as 359, and 0 and 720 fall in segment 8 with
// 360.
TEST(WheelRules, SegmentOfStopAngle) {
  struct Case {
    int angle, segment;
  } cases[] = {{1, 1},   {45, 1},  {46, 2},  {90, 2},  {91, 3},   {135, 3},  {136, 4},  {180, 4},
               {181, 5}, {225, 5}, {226, 6}, {270, 6}, {271, 7},  {315, 7},  {316, 8},  {360, 8},
               {0, 8},   {361, 1}, {400, 1}, {720, 8}, {405, 1},  {406, 2},  {-1, 8},   {11, 1}};
  for (auto c : cases) EXPECT_EQ(segmentOf(c.angle), c.segment) << "angle " << c.angle;
}

TEST(WheelRules, PrizeOfEverySegment) {
  // Listed from segment 1, hence the s - 1 below. Life and pass each have two segments, the other
  // prizes one.
  const Prize expected[] = {Prize::clue, Prize::jackpot, Prize::life, Prize::pass,
                            Prize::time, Prize::money,   Prize::life, Prize::pass};
  for (int s = 1; s <= 8; ++s) EXPECT_EQ(prizeOf(s), expected[s - 1]) << "segment " << s;
  // Start angle 300, charge 100: stop 400, a clue token.
  EXPECT_EQ(prizeOf(segmentOf(300 + 100)), Prize::clue);
}

TEST(WheelRules, MeterRisesToFullIn72Frames) {
  int charge = 0, frames = 0;
  // 360 in 72 frames is 5 a frame on average. The loop ends only because the charge keeps rising
  // until it is full.
  while (charge < kMaxCharge) {
    charge = chargeAfterFrame(charge);
    ++frames;
  }
  EXPECT_EQ(frames, 72);
  // A button held on after that must not push the charge past 360.
  EXPECT_EQ(chargeAfterFrame(360), 360);
}

TEST(WheelRules, EffectiveCharge) {
  std::mt19937 rng(7);
  // The minima start above and the maxima below any valid charge, so the first draw replaces them.
  int lowMin = 999, lowMax = 0, highMin = 999, highMax = 0;
  Random random = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int i = 0; i < 4000; ++i) {
    // Charges under 10 are replaced by a draw from 10 to 350, those over 350 by one from 10 to
    // 360. With 8000 draws for each range both ends turn up, so the exact limits can be tested.
    for (int c : {0, 5}) {
      int e = effectiveCharge(c, random);
      lowMin = std::min(lowMin, e), lowMax = std::max(lowMax, e);
    }
    for (int c : {355, 360}) {
      int e = effectiveCharge(c, random);
      highMin = std::min(highMin, e), highMax = std::max(highMax, e);
    }
  }
  EXPECT_EQ(lowMin, 10);
  EXPECT_EQ(lowMax, 350);
  EXPECT_EQ(highMin, 10);
  EXPECT_EQ(highMax, 360);
  // Fails the test if it is called at all, which proves that charges from 10 to 350, both
  // included, pass through without using up a random number.
  Random never = [](int, int) -> int { ADD_FAILURE() << "no draw for a charge in range"; return 0; };
  for (int c = 10; c <= 350; c += 5) EXPECT_EQ(effectiveCharge(c, never), c);
}

TEST(WheelRules, TokenPrizesRiseAndHoldAtTheirCaps) {
  struct Case {
    Prize prize;
    int cap;
  } cases[] = {{Prize::life, 5}, {Prize::pass, 5}, {Prize::clue, 3}, {Prize::time, 3}};
  for (auto c : cases) {
    // The last start is the cap itself, where nothing may be added: a life from 4 gives 5, from 5
    // it stays 5 with added false.
    for (int start = 0; start <= c.cap; ++start) {
      Purse purse{.score = 1234, .lives = start, .Pass = start, .clue = start, .timeRewind = start};
      Award a = award(c.prize, purse);
      // Read from the purse after the award, so the purse itself is checked and not just what the
      // Award reports.
      int now = *tokenCount(c.prize, purse);
      EXPECT_EQ(a.before, start);
      EXPECT_EQ(now, std::min(start + 1, c.cap)) << prizeName(c.prize) << " from " << start;
      EXPECT_EQ(a.after, now);
      EXPECT_EQ(a.added, start < c.cap);
      EXPECT_EQ(purse.score, 1234);
      // No other count moves.
      for (Prize other : {Prize::life, Prize::pass, Prize::clue, Prize::time})
        if (other != c.prize) {
          // For life and pass the clue and time counts also start at 4 and 5, over their own cap
          // of 3, and must still be left as they are.
          EXPECT_EQ(*tokenCount(other, purse), start);
        }
    }
    EXPECT_EQ(ruleOf(c.prize).musicFadeMs, 4000);
    EXPECT_EQ(ruleOf(c.prize).endStepMs, 5000);
    EXPECT_FALSE(ruleOf(c.prize).trophy);
  }
}

TEST(WheelRules, MoneyAndJackpot) {
  Purse purse{.score = 7000, .lives = 5, .Pass = 5, .clue = 3, .timeRewind = 3};
  Award m = award(Prize::money, purse);
  EXPECT_EQ(m.paid, 10000);
  EXPECT_EQ(purse.score, 17000);
  // The money is counted in by steps, which must add up to exactly what was paid; for the jackpot
  // that is 100 steps of 500.
  EXPECT_EQ(ruleOf(Prize::money).step * ruleOf(Prize::money).steps, 10000);
  EXPECT_FALSE(ruleOf(Prize::money).trophy);
  // The same purse is used again, so the jackpot comes on top of the money prize: 17,000 + 50,000
  // = 67,000.
  Award j = award(Prize::jackpot, purse);
  EXPECT_EQ(j.paid, 50000);
  EXPECT_EQ(purse.score, 67000);
  EXPECT_EQ(ruleOf(Prize::jackpot).step, 500);
  EXPECT_EQ(ruleOf(Prize::jackpot).steps, 100);
  EXPECT_TRUE(ruleOf(Prize::jackpot).trophy);
  for (Prize p : {Prize::money, Prize::jackpot}) {
    EXPECT_EQ(ruleOf(p).musicFadeMs, 6000);
    EXPECT_EQ(ruleOf(p).endStepMs, 7000);
  }
  EXPECT_EQ(purse.lives, 5);
}
