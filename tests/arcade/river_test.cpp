// The river run played headless: the pads wake with the clock, a hop with no log in reach is a
// fall (and pads do nothing meanwhile), boarding a log within reach and riding it, being carried
// off the edge, and the scene's own moves carrying prizes home to a payout.
#include <cmath>

#include "fixture.h"

using arcade_test::shopTurn;

namespace {

class RiverRun : public arcade_test::ArcadeTest {
 protected:
  void begin(uint32_t seed = 3) {
    start("riverRound", shopTurn(12), seed);
    t0 = h.app().now();
  }
  void until(double t) { h.advance(t - (h.app().now() - t0)); }
  double frogX() { return gui().frog->x; }
  double frogY() { return gui().frog->y; }
  void tapPad(const std::string& name) { press(name, eng::Phase::began), press(name, eng::Phase::ended); }
  // Runs frame by frame until log 1 is within `within` of the frog.
  bool waitForLog1(double within) {
    for (int i = 0; i < 30 * 20; ++i) {
      if (std::abs(gui().log1->x - frogX()) < within) return true;
      h.frame();
    }
    return false;
  }
  double t0 = 0;
};

TEST_F(RiverRun, AHopWithNoLogIsAFall) {
  begin();
  const double bank = h.app().contentHeight() - 200;
  tapPad("upButton");
  h.advance(300);
  EXPECT_NEAR(frogY(), bank, 0.01) << "no move during the intro";
  until(5100);
  tapPad("upButton");
  EXPECT_EQ(plays("sounds/hold.ogg", 6), 1u);
  EXPECT_EQ(plays("sounds/splash.ogg", 9), 1u);
  h.advance(500);
  EXPECT_TRUE(gui().splash[1]->isVisible || gui().splash[2]->isVisible);
  tapPad("leftButton");
  EXPECT_EQ(plays("sounds/hold.ogg", 6), 1u) << "the pads take nothing while the frog is out of play";
  h.advance(1800);
  EXPECT_NEAR(frogY(), bank, 0.01);
  EXPECT_NEAR(frogX(), h.app().contentWidth() / 2, 0.01);
  EXPECT_DOUBLE_EQ(gui().frog->alpha, 1);
  EXPECT_DOUBLE_EQ(gui().frog->xScale, 1);
  tapPad("rightButton");
  h.advance(500);
  EXPECT_NEAR(frogX(), h.app().contentWidth() / 2 + 100, 0.01);
}

// Boarded within reach, the frog drifts with its log, and the log carries it off the edge.
TEST_F(RiverRun, RidingALogUntilTheEdge) {
  begin();
  until(5100);
  ASSERT_TRUE(waitForLog1(100));
  const double offset = frogX() - gui().log1->x;
  tapPad("upButton");
  h.advance(1000);
  EXPECT_EQ(plays("sounds/splash.ogg"), 0u);
  EXPECT_NEAR(frogX(), gui().log1->x + offset, 0.01);
  EXPECT_NEAR(frogY(), gui().logPos1, 0.01);
  for (int i = 0; i < 30 * 15 && !plays("sounds/splash.ogg"); ++i) h.frame();
  EXPECT_EQ(plays("sounds/splash.ogg", 9), 1u);
  EXPECT_GT(frogX(), h.app().contentWidth() - 100 - 2);
}

// The scene's own moves cross, take prizes between the crocodiles and bank them; the points are
// paid out and the game goes back to the shop.
TEST_F(RiverRun, OwnMovesCarryPrizesHome) {
  begin();
  auto* scene = h.app().scenes().current();
  for (int i = 0; i < 20000 && h.scene() == "riverRound"; ++i) {
    for (const auto& name : scene->playMoves(true)) tapPad(name);
    if (h.scene() != "riverRound") break;
    h.advance(100);
  }
  EXPECT_EQ(h.scene(), "shopRound");
  auto gd = saved();
  EXPECT_GT(gd.score[1], 25000) << "some prize was banked";
  EXPECT_EQ((gd.score[1] - 25000) % 5000, 0) << "coins are worth 20, 10 and 25 points";
  EXPECT_FALSE(gui().frog->isVisible);
  EXPECT_FALSE(gui().riverBackdrop->isVisible);
  EXPECT_FALSE(gui().infoText->isVisible);
}

}  // namespace
