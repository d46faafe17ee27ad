// The camel race played headless: a race lost by a player who never taps, races won by stopping
// the wheel on 100 and each bonus prize with what reaches the save, the bonus sound off the
// reserved channels, and the one hand-over 2000 ms after the leaving save.
#include <cmath>

#include "core/money.h"
#include "gambles_fixture.h"
#include "shop/camel/rules.h"

using namespace shop::camel;
using gambles_test::shopTurn;

namespace {

constexpr double kIntro = 8000, kRace = 72000;

class CamelGame : public gambles_test::GambleTest {
 protected:
  void begin(core::Money money = 30000, int lives = 3) {
    auto gd = shopTurn(core::EGYPT, 1, money);
    gd.lives[1] = lives;
    start("camel", gd);
  }
  int step() {
    auto ring = gui().skillOuter3->isVisible && gui().skillOuter3->alpha > 0.5 ? gui().skillOuter3 : gui().skillOuter2;
    const int a = int(std::lround(ring->rotation)) % 360;
    return a == 0 ? kWheelSteps : a / 12;
  }
  // Lets the wheel turn until it shows `value`, then stops it as a player would.
  void tapOn(int value) {
    for (int i = 0; i < 200 && valueOf(step()) != value; ++i) h.frame();
    ASSERT_EQ(valueOf(step()), value);
    touch("skillInner", eng::Phase::began);
  }
  double x(const std::string& name) { return h.find(name)->x; }
  // Plays a race to its end, stopping the wheel on 100 at every turn of the player's.
  void winRace() {
    h.advance(kIntro + 100);
    double raced = 0;
    while (raced < kRace) {
      if (h.shown("yourTurn") || raced < 100) {
        h.advance(1100);  // the tap is armed 1000 ms into a turn
        raced += 1100;
        tapOn(100);
      }
      h.advance(500);
      raced += 500;
    }
    h.advance(1500);  // time up, the race ends 1000 ms later
  }
  size_t bonusOnReserved() {
    size_t n = 0;
    for (const auto& e : h.audioLog())
      if (e.op == "play" && e.file == "sounds/bonus.ogg" && e.channel <= 7) ++n;
    return n;
  }
};

}  // namespace

TEST_F(CamelGame, APlayerWhoNeverTapsLosesAndLeavesWithNothing) {
  begin();
  h.advance(kIntro + 100);
  EXPECT_FALSE(gui().stoneWheel2->isVisible) << "the clock is uncovered as the race starts";
  EXPECT_FALSE(h.shown("yourTurn")) << "the first turn has no sign";
  h.advance(kRace + 1100);
  EXPECT_TRUE(h.shown("loseText"));
  EXPECT_EQ(plays("sounds/bonus.ogg"), 0u) << "no move was made";
  EXPECT_EQ(plays("sounds/countdown.ogg", 5), 1u);
  EXPECT_NEAR(x("computerCamel") - x("playerCamel"), 50, 0.01);
  // No bonus tap after a loss; the scene leaves 9000 ms after the race ended, and 2000 ms after
  // its save hands over to the shop once.
  h.advance(5100);
  touch("skillInner", eng::Phase::began);
  EXPECT_EQ(plays("sounds/bonus.ogg"), 0u);
  h.advance(3600);  // 8700 ms after the race ended
  EXPECT_TRUE(gui().cluesLocked->isVisible);
  h.advance(400);
  EXPECT_EQ(h.scene(), "camel");
  EXPECT_FALSE(gui().cluesLocked->isVisible) << "the clean-up ran before the wait";
  h.advance(1700);
  EXPECT_EQ(h.scene(), "camel");
  h.advance(300);
  EXPECT_EQ(h.scene(), "shopRound");
  const auto gd = saved();
  EXPECT_EQ(gd.score[1], 30000);
  EXPECT_TRUE(gd.levelComplete) << "the board's outcome is left as it was";
  EXPECT_FALSE(gui().scGraphic->isVisible);
  EXPECT_FALSE(h.app().physics().started());
}

TEST_F(CamelGame, AWonRaceSpinsTheBonusWheelForEachPrize) {
  struct Case {
    int value;
    int lives;  // at entry
    core::Money score;
    int livesAfter, passAfter;
    bool trophy;
    double leaveMs;  // from the bonus tap to the leaving save
  };
  const Case cases[] = {
      {25, 5, 30000, 5, 2, false, 4000},    // a life at the cap: nothing added, the heart still slides in
      {50, 3, 80000, 3, 2, false, 7000},
      {75, 3, 30000, 3, 3, false, 4000},
      {100, 3, 130000, 3, 2, true, 7000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    TearDown();
    SetUp();
    h.app().audio().clearLog();
    begin(30000, c.lives);
    winRace();
    ASSERT_TRUE(h.shown("winText"));
    EXPECT_GT(x("playerCamel"), x("computerCamel"));
    EXPECT_EQ(plays("sounds/applause.ogg", 6), 1u);
    EXPECT_EQ(bonusOnReserved(), 0u) << "the bonus sound never takes a reserved channel";
    EXPECT_GT(plays("sounds/bonus.ogg"), 2u);
    h.advance(5100);
    EXPECT_TRUE(gui().skillOuter3->isVisible);
    EXPECT_FALSE(gui().skillOuter2->isVisible);
    h.advance(3000);  // the bonus wheel waits without limit
    EXPECT_EQ(h.scene(), "camel");

    tapOn(c.value);
    // The prize is in the save at once, with the money or count it changed and the trophy.
    auto gd = saved();
    EXPECT_EQ(gd.score[1], c.score);
    EXPECT_EQ(gd.lives[1], c.livesAfter);
    EXPECT_EQ(gd.Pass[1], c.passAfter);
    EXPECT_EQ(savedPlayers().trophies[1][5], c.trophy ? 1 : 0);
    EXPECT_EQ(gd.trophy, c.trophy);
    if (c.trophy) {
      EXPECT_EQ(plays("sounds/jackpot.ogg", 7), 1u);
    }
    h.advance(c.leaveMs + 100);
    EXPECT_EQ(h.scene(), "camel");
    h.advance(2000);
    EXPECT_EQ(h.scene(), "shopRound");
    gd = saved();
    EXPECT_EQ(gd.score[1], c.score);
    EXPECT_EQ(gd.lives[1], c.livesAfter);
    EXPECT_EQ(gd.Pass[1], c.passAfter);
  }
}
