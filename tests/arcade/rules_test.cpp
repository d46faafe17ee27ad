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

// A draw that always gives the low or the high end.
static Draw lowest = [](int lo, int) { return lo; };
static Draw highest = [](int, int hi) { return hi; };

TEST(BugRules, NextTargetLiesInTheOtherHalf) {
  const double w = 1422, h = 800;
  struct Case {
    eng::Vec2 bug;
    int r;
    bool xChanges, yChanges;
  } cases[] = {{{1000, 600}, 1, true, false}, {{1000, 600}, 2, false, true}, {{300, 300}, 3, true, true},
               {{300, 650}, 4, true, true}};
  for (const auto& c : cases) {
    for (const Draw* ends : {&lowest, &highest}) {
      Draw d = [&](int lo, int hi) { return lo == 1 && hi == 4 ? c.r : (*ends)(lo, hi); };
      const eng::Vec2 t = nextTarget(c.bug, w, h, d);
      if (c.xChanges) {
        if (c.bug.x > w / 2) EXPECT_TRUE(t.x >= 120 && t.x <= 568) << t.x;
        else EXPECT_TRUE(t.x >= 853 && t.x <= w - 210) << t.x;
      } else {
        EXPECT_EQ(t.x, c.bug.x);
      }
      if (c.yChanges) {
        if (c.bug.y > h / 2) EXPECT_TRUE(t.y >= 230 && t.y <= 320) << t.y;
        else EXPECT_TRUE(t.y >= 480 && t.y <= h - 230) << t.y;
      } else {
        EXPECT_EQ(t.y, c.bug.y);
      }
    }
  }
}

TEST(BugRules, HeadingFacesTheTarget) {
  const eng::Vec2 o{500, 400};
  struct Case {
    eng::Vec2 to;
    double heading;
  } cases[] = {{{500, 100}, 0}, {{800, 400}, 90}, {{500, 700}, 180}, {{200, 400}, 270}, {{800, 100}, 45}};
  for (const auto& c : cases) EXPECT_NEAR(headingTo(o, c.to), c.heading, 1e-9) << c.to.x << "," << c.to.y;
}

TEST(BugRules, StartsAndComebacks) {
  const double w = 1422, h = 800;
  for (const Draw* d : {&lowest, &highest}) {
    EXPECT_EQ(bugStart(Bug::red, w, h, *d).from.x, 120);
    EXPECT_EQ(bugStart(Bug::green, w, h, *d).to.x, 120);
    EXPECT_EQ(bugStart(Bug::blue, w, h, *d).from.y, h - 210);
    EXPECT_EQ(bugStart(Bug::blue, w, h, *d).to.y, 210);
    const Leg gold = bugStart(Bug::gold, w, h, *d, /*comeback=*/true);
    EXPECT_TRUE(gold.from.x >= 120 && gold.from.x <= 200) << gold.from.x;
    EXPECT_EQ(gold.from.y, 210);
    EXPECT_EQ(gold.to.y, h - 210);
  }
  EXPECT_EQ(bugStart(Bug::gold, w, h, highest).from.x, w - 120) << "the first start may be anywhere along the top";
}

TEST(BugRules, MatchingAndTheTongue) {
  EXPECT_TRUE(bugMatches(Bug::blue, 3));
  EXPECT_FALSE(bugMatches(Bug::blue, 4));
  EXPECT_TRUE(bugMatches(Bug::heart, kGold));
  EXPECT_FALSE(bugMatches(Bug::heart, 1));
  const auto tips = tongueTips({716, 196}, {716, 198}, {316, 596});
  EXPECT_EQ(tips[0].x, 616);
  EXPECT_EQ(tips[2].x, 416);
  EXPECT_EQ(tips[2].y, 498) << "three quarters of the way down";
  const auto level = tongueTips({716, 196}, {716, 198}, {1116, 196});
  EXPECT_EQ(level[2].y, 198) << "never up";
}

TEST(RiverRules, RowsPlacesAndSteps) {
  const std::array<double, 4> lanes{575, 475, 375, 275};
  const double h = 800, w = 1422;
  const double ys[] = {0, 600, 575, 475, 375, 275, 200};
  for (int row = 1; row <= 6; ++row) EXPECT_EQ(rowY(row, lanes, h), ys[row]) << row;
  struct Case {
    double x;
    int place;
  } places[] = {{284, 0}, {285, 1}, {434, 1}, {584, 1}, {585, 2}, {711, 2}, {1034, 3}, {1184, 3}, {1185, 0}};
  for (const auto& c : places) EXPECT_EQ(placeAt(c.x, w), c.place) << c.x;
  EXPECT_TRUE(boards(711, 549, kLogReach));
  EXPECT_FALSE(boards(711, 548, kLogReach));
  EXPECT_TRUE(boards(711, 873, kLogReach));
  // Riding a log: one step either way from the centre is safe, the next one drops the frog in.
  EXPECT_FALSE(stepFalls(0, true, 100, 90));
  EXPECT_FALSE(stepFalls(-100, true, 100, 90));
  EXPECT_TRUE(stepFalls(-101, true, 100, 90));
  EXPECT_FALSE(stepFalls(90, false, 100, 90));
  EXPECT_TRUE(stepFalls(100, false, 100, 90));
  EXPECT_TRUE(stepFalls(-100, true, kTurtleReach, kTurtleReach));
}

TEST(RiverRules, BonusStagesAndTheirSpeed) {
  struct Case {
    int stage;
    std::array<bool, 4> coin;
    int heart;
    double tAfter;  // from 15000 through the stages before
  } cases[] = {{1, {false, true, true, true}, 0, 13000},  {2, {false, true, false, true}, 2, 11000},
               {3, {false, true, true, true}, 0, 10000},  {4, {false, false, true, true}, 1, 9000},
               {5, {false, true, true, false}, 3, 8000},  {6, {false, true, true, true}, 0, 7000},
               {7, {false, true, true, true}, 0, 6000},   {8, {false, true, true, true}, 0, 5000},
               {9, {false, true, true, true}, 0, 5000}};
  double t = 15000;
  for (const auto& c : cases) {
    const FarBank b = stageBank(c.stage);
    EXPECT_EQ(b.coin, c.coin) << c.stage;
    EXPECT_EQ(b.heart, c.heart) << c.stage;
    t = nextBaseTime(c.stage, t);
    EXPECT_EQ(t, c.tAfter) << c.stage;
  }
}
