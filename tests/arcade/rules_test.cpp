// The arcade games' pure rules, as tables of cases.
#include <gtest/gtest.h>

#include "arcade/rules.h"

using namespace arcade;

TEST(MonkeyRules, CatchBoxesFollowTheFacing) {
  const eng::Vec2 m{500, 570};
  EXPECT_EQ(handBox(m, Facing::right).x, 590);
  EXPECT_EQ(handBox(m, Facing::left).x, 410);
  EXPECT_EQ(handBox(m, Facing::left).y, 524);
  EXPECT_EQ(headBox(m, Facing::right).x, 490);
  EXPECT_EQ(headBox(m, Facing::left).x, 510);
  EXPECT_EQ(headBox(m, Facing::right).y, 500);
}

TEST(MonkeyRules, RunStopsAtTheLimits) {
  const double w = 1422;
  struct Case {
    double x;
    arcade::Run run;
    std::optional<double> to;
  } cases[] = {{711, Run::none, std::nullopt},      {711, Run::left, 703},     {251, Run::left, 243},
               {250, Run::left, std::nullopt},      {243, Run::right, 251},    {w - 251, Run::right, w - 243},
               {w - 250, Run::right, std::nullopt}, {w - 243, Run::left, w - 251}};
  for (const auto& c : cases) EXPECT_EQ(runStep(c.x, c.run, w), c.to) << c.x << " " << int(c.run);
}

TEST(MonkeyRules, BobGoesUpEightFramesThenDownEight) {
  double y = 0;
  int counter = 1;
  for (int frame = 1; frame <= 16; ++frame) {
    y += bobOf(counter);
    counter = nextBob(counter);
    if (frame == 8) {
      EXPECT_EQ(y, -8);
    }
  }
  EXPECT_EQ(y, 0);
  EXPECT_EQ(counter, 1);
}

TEST(MonkeyRules, StunStepsRunInCyclesOfFour) {
  const StunStep want[] = {StunStep::freeze, StunStep::plain, StunStep::stunnedAgain, StunStep::recover};
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(stunStepOf(k), want[(k - 1) % 4]) << k;
}
