// The bug catch played headless: taps from entry on, the tongue's one bug at a time, judging by
// the colour at the moment the bug reaches the mouth, the spit back, the heart bug and its life,
// and nothing judged once the game has ended.
#include <algorithm>

#include "fixture.h"

using arcade_test::shopTurn;

namespace {

class Bugs : public arcade_test::ArcadeTest {
 protected:
  void begin(core::Gamedata gd = shopTurn(9), uint32_t seed = 3) {
    start("bugRound", gd, seed);
    t0 = h.app().now();
  }
  void until(double t) { h.advance(t - (h.app().now() - t0)); }
  // The chameleon's colour: the picture shown at full strength (500 ms after a change).
  int colour() {
    int best = 1;
    for (int c = 1; c <= 4; ++c)
      if (h.find("chameleon" + std::to_string(c))->alpha > h.find("chameleon" + std::to_string(best))->alpha) best = c;
    return best;
  }
  void tapBug(const std::string& name) { press(name, eng::Phase::began), press(name, eng::Phase::ended); }
  eng::Vec2 where(const std::string& name) { return {h.find(name)->x, h.find(name)->y}; }
  double t0 = 0;
};

const char* const kNames[] = {"", "redBug", "greenBug", "blueBug", "goldBug"};

TEST_F(Bugs, ABugOfTheColourIsEatenDuringTheIntro) {
  begin();
  until(200);
  ASSERT_EQ(colour(), 1);
  tapBug("redBug");
  EXPECT_TRUE(h.shown("chameleonMouth"));
  EXPECT_EQ(plays("sounds/sticky.ogg"), 1u);
  until(550);
  EXPECT_TRUE(h.shown("tongue"));
  until(900);
  EXPECT_EQ(text("points"), "1");
  EXPECT_EQ(plays("sounds/crunch.ogg", 7), 1u);
  EXPECT_NEAR(where("redBug").x, 120, 60) << "back at its edge";
  until(1500);
  EXPECT_EQ(plays("sounds/swallow.ogg"), 1u);
  EXPECT_FALSE(h.shown("tongue"));
  EXPECT_FALSE(h.shown("chameleonMouth"));
}

TEST_F(Bugs, OtherColoursAreSpatBackAndTheTongueTakesOneBugAtATime) {
  begin();
  until(200);
  const eng::Vec2 was = where("greenBug");
  tapBug("greenBug");
  tapBug("redBug");
  EXPECT_EQ(plays("sounds/sticky.ogg"), 1u) << "a second tap within 1600 ms launches nothing";
  until(900);
  EXPECT_EQ(plays("sounds/burp.ogg", 8), 1u);
  EXPECT_EQ(text("points"), "0");
  until(1400);
  EXPECT_NEAR(where("greenBug").x, was.x, 40) << "spat back to where it was caught, crawling on";
  until(1850);
  tapBug("redBug");
  EXPECT_EQ(plays("sounds/sticky.ogg"), 2u);
}

// The colour that counts is the one at the mouth: the red bug tapped 500 ms before the first
// change reaches the mouth after it.
TEST_F(Bugs, TheColourAtTheMouthCounts) {
  begin();
  until(2500);
  tapBug("redBug");
  until(3200);
  EXPECT_EQ(plays("sounds/burp.ogg", 8), 1u);
  EXPECT_EQ(text("points"), "0");
  until(3600);
  EXPECT_NE(colour(), 1);
}

// One bug of the chameleon's colour eaten each colour: the heart bug joins when the points reach
// its threshold, and eaten while the chameleon is gold it gives a life (saved at once).
TEST_F(Bugs, TheHeartBugComesOnceAndGivesALife) {
  begin();
  int eaten = 0;
  bool heartShown = false;
  for (int cycle = 0; cycle < 25 && !heartShown; ++cycle) {
    until(3000.0 * cycle + 700);
    heartShown = h.shown("heartBug");
    if (heartShown) break;
    tapBug(kNames[colour()]);
    until(3000.0 * cycle + 1500);
    eaten = std::stoi(text("points"));
  }
  ASSERT_TRUE(heartShown);
  EXPECT_GE(eaten, 5);
  EXPECT_LE(eaten, 15);
  bool given = false;
  for (int cycle = int((h.app().now() - t0) / 3000) + 1; cycle < 27 && !given; ++cycle) {
    until(3000.0 * cycle + 700);
    if (colour() != 4) continue;
    tapBug("heartBug");
    until(3000.0 * cycle + 1500);
    given = true;
  }
  ASSERT_TRUE(given);
  EXPECT_EQ(plays("sounds/bonus.ogg", 2), 1u);
  EXPECT_EQ(saved().lives[1], 4);
  EXPECT_TRUE(gui().livesHeart[4]->isVisible);
  EXPECT_FALSE(h.shown("heartBug"));
  h.advance(3000);
  EXPECT_FALSE(h.shown("heartBug")) << "the heart bug does not return";
}

// A bug on the tongue when the game ends is not judged: the payout is fixed at the end step.
TEST_F(Bugs, NothingIsJudgedAfterTheEnd) {
  begin();
  const double endStep = 5000 + 78000 + 1000;
  until(endStep - 300);
  const size_t crunches = plays("sounds/crunch.ogg"), burps = plays("sounds/burp.ogg");
  tapBug("goldBug");
  until(endStep + 400);
  EXPECT_EQ(plays("sounds/crunch.ogg"), crunches);
  EXPECT_EQ(plays("sounds/burp.ogg"), burps);
  EXPECT_EQ(text("points"), "0");
  tapBug("redBug");
  EXPECT_EQ(plays("sounds/sticky.ogg"), 1u) << "no tap is taken after the end";
  until(endStep + 2000 + 1100);
  EXPECT_EQ(h.scene(), "shopRound");
  auto gd = saved();
  EXPECT_EQ(gd.score[1], 25000);
  EXPECT_EQ(gd.bugHigh, 10);
}

}  // namespace
