// The slot machine played headless on the virtual clock, its draws scripted by range: twenty free
// spins to their end (a survivor's, with a jackpot on the last), a held winning spin, a nudge run,
// the ends for want of money, and what reaches the save with each prize.
#include <cmath>

#include "core/money.h"
#include "gambles_fixture.h"
#include "shop/fruitMachine/rules.h"

using namespace shop::fruit;
using gambles_test::shopTurn;

namespace {

constexpr int kSpin = 3, kSpinTop = 23;

class FruitGame : public gambles_test::GambleTest {
 protected:
  // Enters the machine and waits until START is armed.
  void begin(const core::Gamedata& gd) {
    start("fruitMachine", gd);
    h.advance(600);
  }
  // The next spin's stops for the reels that spin, in reel order.
  void draws(std::vector<int> stops) { h.app().scriptRandom(kSpin, kSpinTop, std::move(stops)); }
  // START, the reels run, the line is evaluated, START is armed again.
  void spinAndRest() {
    touch("startButton", eng::Phase::began);
    touch("startButton", eng::Phase::ended);
    h.advance(4700);
  }
  int stopOf(int r) {
    auto reel = r == 1 ? gui().reel1 : r == 2 ? gui().reel2 : gui().reel3;
    const double off = reel->y - h.app().contentHeight() / 2;
    for (int k = 1; k <= kStops; ++k)
      if (std::abs(offsetOf(k) - off) < 0.5) return k;
    return 0;
  }
  std::string money() { return text("fruitMoney"); }
};

// A losing line without a pair and without the skill-stop line: cherries, pass, heart.
const std::vector<int> kNothing{3, 4, 9};

}  // namespace

TEST_F(FruitGame, ASurvivorsTwentyFreeSpinsRunOutWithAJackpotSettledBeforeTheHandOver) {
  // Several starting players, one left, $500: the spins are free, so the money never ends them.
  auto gd = shopTurn(core::VEGAS, 2, 500);
  gd.player1 = false;
  gd.numberOfPlayers = 1;
  begin(gd);
  EXPECT_TRUE(h.shown("counterBox"));
  EXPECT_EQ(text("spinCounter"), "20");
  for (int spin = 1; spin <= 19; ++spin) {
    draws(kNothing);
    spinAndRest();
    ASSERT_EQ(text("spinCounter"), std::to_string(20 - spin));
    ASSERT_EQ(text("fruitMessage"), "START") << "spin " << spin;
  }
  EXPECT_EQ(money(), "$0,000") << "free spins cost nothing";
  EXPECT_EQ(plays("sounds/chink.ogg"), 0u);

  // The 20th spin wins the jackpot: it still pays, then the game ends without a feature.
  draws({6, 11, 18});
  touch("startButton", eng::Phase::began);
  h.advance(4150);
  EXPECT_EQ(text("spinCounter"), "0");
  EXPECT_EQ(text("fruitMessage"), "GAME OVER");
  EXPECT_TRUE(h.shown("leaveSignLit"));
  EXPECT_TRUE(h.shown("jackpotText"));
  auto mid = saved();
  EXPECT_EQ(mid.score[2], 25500) << "the jackpot is saved with its money at once";
  EXPECT_TRUE(mid.trophy);
  EXPECT_EQ(savedPlayers().trophies[2][6], 1);
  EXPECT_EQ(plays("sounds/jackpot.ogg", 21), 1u);
  EXPECT_EQ(plays("sounds/applause.ogg", 5), 1u);

  // The hand-over 2000 ms later ends the celebration before the world stops.
  h.advance(2100);
  EXPECT_FALSE(h.find("jackpotStar")) << "the stars went with the hand-over";
  EXPECT_EQ(h.scene(), "fruitMachine");
  h.advance(1000);
  EXPECT_EQ(h.scene(), "shopRound");
  EXPECT_FALSE(h.app().physics().started());
  auto end = saved();
  EXPECT_EQ(end.score[2], 25500);
  EXPECT_TRUE(end.levelComplete) << "the board's outcome is left as it was";
  EXPECT_FALSE(gui().reel1->isVisible);
  EXPECT_FALSE(gui().slotBackground->isVisible);
}

TEST_F(FruitGame, AWinningSpinOnTheLastOfThreeHoldTurns) {
  begin(shopTurn(core::VEGAS, 1, 50000));
  // A pair of cherries; D gives nothing, H 1 and T 4: three hold turns and a winning spin due.
  h.app().scriptRandom(1, 12, {7, 7, 7, 7});
  h.app().scriptRandom(1, 4, {1, 4});
  draws({3, 8, 4});
  spinAndRest();
  EXPECT_EQ(text("fruitMessage"), "HOLD or START");
  EXPECT_TRUE(h.shown("hold1Lit"));
  EXPECT_EQ(plays("sounds/feature.ogg"), 1u);

  for (int turn = 1; turn <= 3; ++turn) {
    ASSERT_TRUE(h.tap("reelZone1"));
    ASSERT_TRUE(h.tap("reelZone2"));
    EXPECT_TRUE(h.shown("hold1Held")) << turn;
    EXPECT_TRUE(h.shown("hold2Held")) << turn;
    h.advance(1600);  // the held reels dip and come back
    draws({9});       // reel 3 alone spins: a heart
    touch("startButton", eng::Phase::began);
    h.frame();
    if (turn < 3) {
      EXPECT_EQ(text("fruitMessage"), "SPINNING");
      h.advance(4700);
      EXPECT_EQ(stopOf(3), 9);
      EXPECT_EQ(text("fruitMessage"), "HOLD or START") << "the offer comes again before turn " << turn + 1;
    } else {
      EXPECT_EQ(text("fruitMessage"), "WINNING SPIN !");
      h.advance(4700);
    }
  }
  // The last turn's reel 3 was given the cherries of reel 1.
  EXPECT_EQ(stopOf(1), 3);
  EXPECT_EQ(stopOf(2), 8);
  EXPECT_EQ(symbolAt(stopOf(3)), Symbol::cherries);
  EXPECT_EQ(text("fruitMessage"), "WIN !!!!");
  EXPECT_EQ(saved().score[1], 50000 - 4 * 1000 + 5000);
  EXPECT_TRUE(h.shown("hold1Plain")) << "the offer is over";
  EXPECT_EQ(money(), "$51,000");
  h.advance(3000);
  EXPECT_EQ(text("fruitMessage"), "START");
}

TEST_F(FruitGame, ANudgeRunToItsEnd) {
  begin(shopTurn(core::VEGAS, 1, 20000));
  h.app().scriptRandom(1, 12, {3});
  h.app().scriptRandom(1, 6, {3});
  draws(kNothing);
  spinAndRest();
  EXPECT_EQ(text("fruitMessage"), "3 NUDGES");
  EXPECT_FALSE(h.shown("startButton")) << "nudges cannot be skipped";

  // Reel 1 from stop 3 to 2, then from 2 round to 24 (a star); then reel 2 from 4 to 3.
  ASSERT_TRUE(h.tap("reelZone1"));
  h.advance(600);
  EXPECT_EQ(stopOf(1), 2);
  EXPECT_EQ(text("fruitMessage"), "2 NUDGES");
  ASSERT_TRUE(h.tap("reelZone1"));
  h.advance(600);
  EXPECT_EQ(stopOf(1), 24);
  EXPECT_EQ(text("fruitMessage"), "1 NUDGE");
  EXPECT_FALSE(h.shown("startButton"));
  ASSERT_TRUE(h.tap("reelZone2"));
  h.advance(600);
  EXPECT_EQ(stopOf(2), 3);
  EXPECT_EQ(text("fruitMessage"), "START");
  EXPECT_TRUE(h.shown("startButton"));
  EXPECT_EQ(plays("sounds/hold.ogg", 17), 2u);
  EXPECT_EQ(plays("sounds/hold.ogg", 18), 1u);
  // No further nudge, and no feature drawn at the run's end.
  ASSERT_TRUE(h.tap("reelZone3"));
  h.advance(600);
  EXPECT_EQ(stopOf(3), 9);
  EXPECT_EQ(plays("sounds/feature.ogg"), 1u);
  EXPECT_EQ(saved().score[1], 19000);
}

TEST_F(FruitGame, ReelsNudgedTogetherSpendNoMoreThanTheNudgesLeft) {
  begin(shopTurn(core::VEGAS, 1, 20000));
  h.app().scriptRandom(1, 12, {3});
  h.app().scriptRandom(1, 6, {2});
  draws(kNothing);
  spinAndRest();
  ASSERT_EQ(text("fruitMessage"), "2 NUDGES");
  // All three reels touched before the first has dipped: the third touch finds none left.
  ASSERT_TRUE(h.tap("reelZone1"));
  ASSERT_TRUE(h.tap("reelZone2"));
  ASSERT_TRUE(h.tap("reelZone3"));
  h.advance(600);
  EXPECT_EQ(stopOf(1), 2);
  EXPECT_EQ(stopOf(2), 3);
  EXPECT_EQ(stopOf(3), 9) << "no third nudge";
  EXPECT_EQ(plays("sounds/hold.ogg", 19), 0u);
  EXPECT_EQ(text("fruitMessage"), "START");
  EXPECT_TRUE(h.shown("startButton")) << "the run is over and the next spin can come";
}

TEST_F(FruitGame, LowMoneyEndsThePaidGameOnceAndNeverGoesBelowNothing) {
  struct Case {
    const char* what;
    core::Money money;
    std::vector<int> stops;  // none: no spin can be paid for
    core::Money saved;
    int lives;
  };
  const Case cases[] = {
      {"enters with $800: no spin it cannot pay for", 800, {}, 800, 3},
      {"a losing spin leaves $500", 1500, kNothing, 500, 3},
      {"a heart line still counts, but pays no cash", 1500, {9, 13, 15}, 500, 4},
  };
  // Each case in its own visit.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    begin(shopTurn(core::VEGAS, 1, c.money));
    if (!c.stops.empty()) {
      draws(c.stops);
      spinAndRest();
    }
    EXPECT_EQ(text("fruitMessage"), "GAME OVER");
    EXPECT_FALSE(h.shown("startButton"));
    // The sign no longer answers: one hand-over, at its time.
    touch("leaveSign", eng::Phase::began);
    EXPECT_FALSE(h.shown("leaveSignLit"));
    h.advance(3200);
    EXPECT_EQ(h.scene(), "shopRound");
    const auto gd = saved();
    EXPECT_EQ(gd.score[1], c.saved);
    EXPECT_GE(gd.score[1], 0);
    EXPECT_EQ(gd.lives[1], c.lives);
  }
}

TEST_F(FruitGame, APaidJackpotIsSavedWithItsMoneyAndHidesTheSignDuringItsShower) {
  begin(shopTurn(core::VEGAS, 1, 10000));
  draws({6, 11, 18});
  spinAndRest();
  EXPECT_EQ(text("fruitMessage"), "WIN !!!!");
  const auto gd = saved();
  EXPECT_EQ(gd.score[1], 34000);
  EXPECT_TRUE(gd.trophy);
  EXPECT_EQ(savedPlayers().trophies[1][6], 1);
  EXPECT_FALSE(h.shown("leaveSign"));
  EXPECT_TRUE(h.shown("waitSign"));
  EXPECT_TRUE(h.shown("fruitShower1"));
  h.advance(3000);
  EXPECT_TRUE(h.shown("leaveSign"));
  EXPECT_FALSE(h.shown("fruitShower1"));
  EXPECT_EQ(money(), "$34,000");
  // Leaving: the lit sign, the music fading, the shop 3000 ms later with the money saved.
  touch("leaveSign", eng::Phase::began);
  EXPECT_TRUE(h.shown("leaveSignLit"));
  EXPECT_EQ(text("fruitMessage"), "GAME OVER");
  h.advance(3100);
  EXPECT_EQ(h.scene(), "shopRound");
  EXPECT_EQ(saved().score[1], 34000);
}
