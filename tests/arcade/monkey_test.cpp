// The monkey run played headless: the monkey's place on entry, running to the run limits, coins
// and the heart caught in the hand or landing on the head, the stun and its cycles, and the end.
#include "fixture.h"

using arcade_test::shopTurn;

namespace {

// The first coin is tossed 6250 ms after entry (the start step comes at 5000) and lands on its
// toss point 250 ms later; coin k at 5000 + 1250 k.
constexpr double kFirstToss = 6550;

class Monkey : public arcade_test::ArcadeTest {
 protected:
  void begin(core::Gamedata gd = shopTurn(5)) {
    start("monkeyRound", gd);
    t0 = h.app().now();
  }
  void until(double t) { h.advance(t - (h.app().now() - t0)); }
  eng::Vec2 monkey() { return {gui().monkeyRight->x, gui().monkeyRight->y}; }
  // Puts a falling thing just above the hand or the head of the monkey, so that it drops onto it.
  void dropOnto(const eng::Ref<eng::DisplayObject>& thing, const std::string& box) {
    auto b = h.find(box);
    ASSERT_TRUE(thing && b);
    thing->x = b->x;
    thing->y = b->y - 50;
    auto body = h.app().physics().bodyOf(thing);
    if (body) body.setLinearVelocity(0, 0);
  }
  eng::Ref<eng::DisplayObject> tossedCoin() { return h.find("fallingCoin", true); }
  bool zonesShown() { return h.shown("leftZone") && h.shown("rightZone"); }
  double t0 = 0;
};

TEST_F(Monkey, StartsAtTheBuiltPlaceAndRunsDuringTheIntro) {
  // A monkey left in the middle of a bob on an earlier visit.
  core::loadGUI().show();
  const double builtY = h.app().contentHeight() - 230;
  for (auto* p : {&gui().monkeyRight, &gui().monkeyLeft}) (*p)->y = builtY - 6;
  begin();
  EXPECT_DOUBLE_EQ(monkey().y, builtY);
  EXPECT_DOUBLE_EQ(monkey().x, h.app().contentWidth() / 2 + 100);
  EXPECT_TRUE(gui().monkeyRight->isVisible);
  EXPECT_TRUE(gui().grass->isVisible);
  press("leftZone", eng::Phase::began);
  h.advance(300);
  press("leftZone", eng::Phase::ended);
  EXPECT_LT(monkey().x, h.app().contentWidth() / 2 + 100 - 50);
  EXPECT_TRUE(gui().monkeyLeft->isVisible);
  EXPECT_FALSE(gui().monkeyRight->isVisible);
}

TEST_F(Monkey, HoldingAnEdgeRunsToTheLimitAndStops) {
  begin();
  const double w = h.app().contentWidth();
  press("rightZone", eng::Phase::began);
  h.advance(4000);
  EXPECT_GE(monkey().x, w - 250);
  EXPECT_LT(monkey().x, w - 242);
  const eng::Vec2 at = monkey();
  h.advance(500);
  EXPECT_EQ(monkey().x, at.x);
  EXPECT_EQ(monkey().y, at.y) << "no bob at the limit";
  EXPECT_NEAR(h.find("hand")->x, at.x + 90, 1e-9);
}

TEST_F(Monkey, CoinInTheHandIsAPoint) {
  begin();
  until(kFirstToss);
  dropOnto(tossedCoin(), "hand");
  h.advance(400);
  EXPECT_EQ(text("points"), "1");
  EXPECT_EQ(plays("sounds/coinFlip.ogg", 8), 1u);
  h.advance(500);
  EXPECT_FALSE(tossedCoin()) << "the coin has gone into the bag";
}

// A coin on the head freezes the monkey 500 ms later for 1500 ms: its edges take no touch, and a
// finger lifted meanwhile does not leave it running on afterwards.
TEST_F(Monkey, StunFreezesAndClearsTheRun) {
  begin();
  until(kFirstToss);
  press("rightZone", eng::Phase::began);
  dropOnto(tossedCoin(), "head");
  double hit = 0;
  for (int i = 0; i < 30 && !hit; ++i) {
    h.frame();
    if (plays("sounds/woodBlock.ogg", 2)) hit = h.app().now();
  }
  ASSERT_GT(hit, 0);
  h.advance(hit + 520 - h.app().now());
  EXPECT_FALSE(zonesShown());
  EXPECT_TRUE(gui().SmonkeyRight->isVisible);
  const double frozenAt = monkey().x;
  auto c = h.find("rightZone")->contentCenter();
  h.app().touch(eng::Phase::ended, c.x, c.y);
  h.advance(1000);
  EXPECT_EQ(monkey().x, frozenAt);
  h.advance(hit + 2020 - h.app().now());
  EXPECT_TRUE(zonesShown());
  EXPECT_TRUE(gui().monkeyRight->isVisible);
  h.advance(500);
  EXPECT_EQ(monkey().x, frozenAt) << "the run direction was cleared at the freeze";
}

// Two hits 1250 ms apart: the steps of both count in one cycle of four, so the monkey recovers
// at the second hit's first step, freezes again at the first hit's last and recovers at the
// second hit's last.
TEST_F(Monkey, StunsUnderWayShareTheirCycle) {
  begin();
  until(kFirstToss);
  dropOnto(tossedCoin(), "head");
  double hit = 0;
  for (int i = 0; i < 30 && !hit; ++i) {
    h.frame();
    if (plays("sounds/woodBlock.ogg", 2)) hit = h.app().now();
  }
  ASSERT_GT(hit, 0);
  until(kFirstToss + 1250);
  dropOnto(tossedCoin(), "head");
  double second = 0;
  for (int i = 0; i < 30 && !second; ++i) {
    h.frame();
    if (plays("sounds/woodBlock.ogg", 2) == 2) second = h.app().now();
  }
  ASSERT_GT(second, 0);
  struct Look {
    double at;
    bool zones;
  } looks[] = {{second + 520, true}, {hit + 2020, false}, {second + 1520, false}, {second + 2020, true}};
  for (const auto& l : looks) {
    if (l.at > h.app().now()) h.advance(l.at - h.app().now());
    EXPECT_EQ(zonesShown(), l.zones) << l.at - hit;
  }
}

// A heart in the hand at 5 lives leaves 5 lives, flies the fifth heart in again, and is saved at
// once; a pass token in the hand adds a pass.
TEST_F(Monkey, HeartAndPassInTheHand) {
  auto gd = shopTurn(5);
  gd.lives[1] = 5;
  begin(gd);
  bool heart = false, pass = false;
  for (int k = 0; k < 60 * 40 && !(heart && pass); ++k) {
    h.advance(25);
    auto hrt = h.find("fallingHeart", true), ps = h.find("fallingPass", true);
    if (!heart && hrt) {
      dropOnto(hrt, "hand");
      heart = true;
      h.advance(400);
      EXPECT_EQ(plays("sounds/bonus.ogg", 3), 1u);
      EXPECT_TRUE(gui().livesHeart[5]->isVisible);
      EXPECT_EQ(saved().lives[1], 5);
    }
    if (!pass && (ps = h.find("fallingPass", true))) {
      dropOnto(ps, "hand");
      pass = true;
      h.advance(400);
      EXPECT_EQ(plays("sounds/bonus.ogg", 12), 1u);
      EXPECT_TRUE(gui().passToken[3]->isVisible);
      EXPECT_EQ(saved().Pass[1], 3) << "a pass won is saved at once";
    }
  }
  EXPECT_TRUE(heart && pass);
}

// The end: the catch is over (things drop through), the monkey still runs during the payout, and
// the game goes back to the shop with the record kept.
TEST_F(Monkey, EndStopsTheCatchButNotTheRun) {
  begin();
  until(kFirstToss);
  dropOnto(tossedCoin(), "hand");
  const double endStep = 5000 + 78000 + 1000;
  until(endStep + 50);
  const int caught = std::stoi(text("points"));
  EXPECT_GE(caught, 1);
  EXPECT_FALSE(h.app().physics().bodyOf(h.find("hand")));
  const double x = monkey().x;
  press("leftZone", eng::Phase::began);
  h.advance(300);
  press("leftZone", eng::Phase::ended);
  EXPECT_LT(monkey().x, x);
  until(endStep + std::max(3000, 300 * caught) + 1100);
  EXPECT_EQ(h.scene(), "shopRound");
  auto gd = saved();
  EXPECT_EQ(gd.score[1], 25000 + 1000 * caught);
  EXPECT_EQ(gd.monkeyHigh, caught > 10 ? caught : 10);
  EXPECT_FALSE(gui().monkeyLeft->isVisible);
  EXPECT_FALSE(gui().monkeyRight->isVisible);
  EXPECT_FALSE(gui().grass->isVisible);
}

}  // namespace
