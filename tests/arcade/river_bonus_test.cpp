// The river bonus game played headless, started as the menu starts it: its own display (no
// clock, no tokens), the turtles joining their lanes, four losses to the game over with the
// player's own game untouched, and the record: kept under a holder key of its own, and settled
// with every payout still running before the game-over save.
#include "fixture.h"
#include "rounds/mechanics/money.h"

namespace {

class RiverBonus : public arcade_test::ArcadeTest {
 protected:
  void begin(core::Gamedata gd = bonusGame()) {
    start("riverRound2", gd, 5, /*loadGui=*/false);
    t0 = h.app().now();
  }
  static core::Gamedata bonusGame() {
    core::Gamedata gd;
    gd.player1 = true;
    gd.numberOfPlayers = 0;
    gd.currentlyPlaying = 1;
    gd.difficultyLevel = core::AZTEC;
    gd.firstGame = true;
    gd.hint = false;
    gd.score[1] = 7000;
    gd.lives[1] = 2;
    gd.riverHighName = "OLDIE";
    return gd;
  }
  void until(double t) { h.advance(t - (h.app().now() - t0)); }
  // Plays the scene's own moves for `ms` of game time.
  void play(bool win, double ms) {
    auto* scene = h.app().scenes().current();
    for (double t = 0; t < ms && h.scene() == "riverRound2" && !h.shown("gameOverBanner"); t += 100) {
      for (const auto& name : scene->playMoves(win)) press(name, eng::Phase::began), press(name, eng::Phase::ended);
      h.advance(100);
    }
  }
  int lives() {
    int n = 0;
    for (int i = 1; i <= 5; ++i) n += gui().livesHeart[i]->isVisible && gui().livesHeart[i]->alpha > 0.5;
    return n;
  }
  double t0 = 0;
};

TEST_F(RiverBonus, ItsOwnDisplayAndTurtles) {
  begin();
  ASSERT_TRUE(core::GUI()) << "the bonus game builds the shared display itself";
  EXPECT_EQ(text("infoText"), "HIGH SCORE");
  EXPECT_EQ(text("gameMoney"), "$0,000");
  EXPECT_EQ(lives(), 3);
  EXPECT_TRUE(gui().stoneWheel2->isVisible);
  for (int i = 1; i <= 61; ++i) EXPECT_FALSE(gui().clocks[i]->isVisible) << i;
  until(2100);
  EXPECT_EQ(text("infoText"), "$10,000");
  until(4100);
  EXPECT_EQ(text("infoText"), "OLDIE") << "an older save's one holder is read";
  // Each lane's turtle comes with the end of its log's first pass (at most 6000 + 18000 ms).
  until(5000 + 6000 + 18000 + 200);
  int turtles = 0;
  for (auto* set : {&gui().turtle1, &gui().turtle2, &gui().turtle3, &gui().turtle4})
    for (int i = 1; i <= 8; ++i) turtles += (*set)[i]->isVisible;
  EXPECT_GE(turtles, 3);
  EXPECT_FALSE(h.shown("dimScreen"));
  h.app().suspend();
  h.advance(100);
  EXPECT_FALSE(h.shown("dimScreen")) << "a suspend does not pause this game";
}

TEST_F(RiverBonus, FourLossesEndTheGame) {
  begin();
  until(5100);
  play(false, 60000);
  EXPECT_TRUE(h.shown("gameOverBanner"));
  EXPECT_EQ(plays("sounds/splash.ogg", 9) + plays("sounds/crunch.ogg", 10), 4u);
  h.advance(7000);
  EXPECT_EQ(h.scene(), "menu");
  auto gd = saved();
  EXPECT_EQ(gd.score[1], 7000) << "the player's own game is untouched";
  EXPECT_EQ(gd.lives[1], 2);
  EXPECT_EQ(gd.riverHighScore, 10000);
  EXPECT_FALSE(gd.riverHighScoreName.has_value());
  EXPECT_FALSE(gui().frog->isVisible);
}

// A coin carried home, then the frog into the water until the game is over: the record follows
// the money, with a holder key of its own, and the saved record is the money the game ended with,
// every payout still running settled before the save.
TEST_F(RiverBonus, TheRecordFollowsTheMoneyWithItsOwnHolder) {
  begin();
  until(5100);
  auto* scene = h.app().scenes().current();
  int value = 0;
  for (double t = 0; t < 300000 && value == 0; t += 100) {
    for (const auto& n : scene->playMoves(true)) press(n, eng::Phase::began), press(n, eng::Phase::ended);
    h.advance(100);
    ASSERT_EQ(h.scene(), "riverRound2");
    value = std::stoi(text("points"));  // shown when the banked coin reaches the bag
  }
  ASSERT_GT(value, 0) << "a coin carried home";
  play(false, 60000);
  ASSERT_TRUE(h.shown("gameOverBanner"));
  h.advance(4900);
  const std::string shown = text("gameMoney");
  h.advance(2000);
  EXPECT_EQ(h.scene(), "menu");
  auto gd = saved();
  EXPECT_GE(gd.riverHighScore, 1000 * value);
  EXPECT_EQ(rounds::plainMoneyText(gd.riverHighScore), shown);
  EXPECT_EQ(gd.riverHighScoreName, "ANNA");
  EXPECT_EQ(gd.riverHighName, "OLDIE") << "the river run's holder stays with its record";
}

}  // namespace
