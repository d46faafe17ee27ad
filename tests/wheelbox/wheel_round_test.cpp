// The prize wheel played headless: a press held and released on the button, a full meter, the
// spin by itself at time-up, the clock waiting under the dim screen, and the prizes (a token
// flying in, a token at its cap, money with the coin shower, the jackpot and what reaches the save).
#include <cmath>

#include "core/money.h"
#include "rounds/wheelRound/rules.h"
#include "wheelbox_fixture.h"

using namespace rounds::wheel;
using wheelbox_test::oneGame;

namespace {

class WheelGame : public wheelbox_test::RoundTest {
 protected:
  // Enters the wheel with the help already seen (the button armed at once) and lets the entry
  // turn finish; the wheel then stands at the start angle.
  void begin(core::Gamedata gd = seen()) {
    start("wheelRound", gd, 9);
    h.advance(2100);
    startAngle = int(std::lround(gui().wheel->rotation));
    ASSERT_GE(startAngle, 1);
    ASSERT_LE(startAngle, 360);
  }
  static core::Gamedata seen() {
    auto gd = oneGame(3);
    gd.wheelhelp = true;
    return gd;
  }
  eng::Vec2 button() { return gui().spinButton->contentCenter(); }
  double rest() { return h.app().contentHeight() - 490; }
  int charge() { return int(std::lround(gui().forceBar->y - rest())); }
  void press() { h.app().touch(eng::Phase::began, button().x, button().y); }
  void release() { h.app().touch(eng::Phase::ended, button().x, button().y); }
  // Holds the button until the meter shows `c`, then lets go on it.
  void holdTo(int c) {
    press();
    for (int i = 0; i < 200 && charge() < c; ++i) h.frame();
    ASSERT_EQ(charge(), c);
    release();
  }
  // A charge from 10 to 350 that lands on `segment` from the start angle.
  int chargeFor(int segment) {
    for (int c = 10; c <= 350; c += 5)
      if (segmentOf(startAngle + c) == segment) return c;
    return -1;
  }
  // The stop angle the wheel turned to (it ends three turns beyond it).
  int stopAngle() { return int(std::lround(gui().wheel->rotation)) - 1080; }
  int face() {
    for (int i = 1; i <= 61; ++i)
      if (gui().clocks[i]->isVisible) return i;
    return 0;
  }

  int startAngle = 0;
};

}  // namespace

TEST_F(WheelGame, FirstVisitShowsTheHelpBeforeTheClockStarts) {
  start("wheelRound", oneGame(3), 9);
  h.advance(1100);
  EXPECT_TRUE(h.shown("helpPlaque"));
  EXPECT_EQ(text("helpTitle"), "PRIZE WHEEL HELP");
  EXPECT_EQ(face(), 1);
  h.advance(3000);
  EXPECT_EQ(face(), 1) << "no clock while the plaque is up";
  auto at = button();
  h.app().touch(eng::Phase::began, at.x, at.y);
  h.advance(500);
  h.app().touch(eng::Phase::ended, at.x, at.y);
  EXPECT_EQ(plays("sounds/whoosh2.ogg"), 0u) << "the button takes no touch under the plaque";
  ASSERT_TRUE(h.tap("helpClose"));
  EXPECT_NE(gui().spinButton->isVisible, gui().spinButton1->isVisible) << "one picture of the button shows";
  h.advance(1000);
  EXPECT_EQ(face(), 3);
  EXPECT_FALSE(gui().stoneWheel2->isVisible);
  EXPECT_EQ(text("infoText"), "LEVEL 3");
}

TEST_F(WheelGame, ReleaseOnTheButtonSpinsByTheChargeGiven) {
  begin();
  EXPECT_EQ(face(), 5);  // armed at entry: four steps of 500 ms
  press();
  h.advance(1200);
  EXPECT_EQ(plays("sounds/fire.ogg", 2), 1u);
  const int c = charge();
  ASSERT_GE(c, 10);
  ASSERT_LE(c, 350);
  release();
  EXPECT_EQ(plays("sounds/whoosh2.ogg", 5), 1u);
  EXPECT_EQ(plays("sounds/bell.ogg", 6), 1u);
  EXPECT_EQ(plays("sounds/clack.ogg", 7), 1u);
  const int stoppedAt = face();
  h.advance(1100);
  EXPECT_EQ(face(), stoppedAt) << "the clock stops with the spin";
  EXPECT_NEAR(gui().forceBar->y, rest(), 0.5) << "the plunger slides back";
  press();  // one spin per visit
  h.advance(500);
  release();
  EXPECT_EQ(plays("sounds/whoosh2.ogg"), 1u);
  h.advance(15000);
  EXPECT_EQ(stopAngle(), startAngle + c);
}

TEST_F(WheelGame, AFullMeterGivesARandomTurnOfUpToAWholeCircle) {
  begin();
  press();
  h.advance(3000);
  EXPECT_EQ(charge(), 360);
  h.advance(1000);
  EXPECT_EQ(charge(), 360);
  release();
  h.advance(16100);
  const int turn = stopAngle() - startAngle;
  EXPECT_GE(turn, 10);
  EXPECT_LE(turn, 360);
  h.advance(7100);
  EXPECT_EQ(h.scene(), "levelScreen");
}

TEST_F(WheelGame, AtTimeUpTheWheelSpinsByItself) {
  begin();
  h.advance(25500 - 2100 - 100);
  EXPECT_EQ(plays("sounds/countdown.ogg", 8), 0u);
  h.advance(200);
  EXPECT_EQ(plays("sounds/countdown.ogg", 8), 1u);
  h.advance(4000);
  EXPECT_EQ(plays("sounds/whoosh2.ogg"), 0u);
  auto at = button();
  h.app().touch(eng::Phase::began, at.x, at.y);  // 29.6 s: no longer heard
  h.frame();
  EXPECT_EQ(charge(), 0);
  h.advance(500);
  EXPECT_EQ(plays("sounds/whoosh2.ogg", 5), 1u);
  EXPECT_EQ(plays("sounds/countdown.ogg"), 1u);
  h.advance(16000);
  const int turn = stopAngle() - startAngle;
  EXPECT_GE(turn, 10);
  EXPECT_LE(turn, 350);
  const core::Gamedata before = saved();
  h.advance(7100);
  EXPECT_EQ(h.scene(), "levelScreen");
  EXPECT_FALSE(before.levelComplete);
  EXPECT_EQ(savedPlayers().Shovels[1], 1) << "the time-up still earns the shovel";
  EXPECT_EQ(saved().lives[1] + saved().Pass[1] + saved().clue[1] + saved().timeRewind[1] + saved().score[1] / 10000,
            3 + 2 + 1 + 1 + 1 + 1 + (before.trophy ? 4 : 0))
      << "exactly one prize";
}

TEST_F(WheelGame, TheClockWaitsUnderTheDimScreen) {
  begin();
  const int f = face();
  h.app().suspend();
  h.advance(60000);
  h.app().resume();
  h.advance(5000);
  EXPECT_EQ(face(), f);
  EXPECT_EQ(plays("sounds/whoosh2.ogg"), 0u) << "no spin at a random strength after a long suspend";
  ASSERT_TRUE(h.tap("dimScreen"));
  h.advance(1000);
  EXPECT_EQ(face(), f + 2);
}

TEST_F(WheelGame, ATokenPrizeFliesInFromTheHub) {
  begin();
  holdTo(chargeFor(4));  // a pass
  h.advance(16000 + 40);
  EXPECT_EQ(plays("sounds/pass.ogg", 3), 1u);
  auto& token = *gui().passToken[3];
  EXPECT_TRUE(token.isVisible);
  EXPECT_LT(token.alpha, 0.1);
  EXPECT_NEAR(token.y, h.app().contentHeight() - 370, 20);
  h.advance(3100);
  EXPECT_DOUBLE_EQ(token.alpha, 1);
  h.advance(2000);
  EXPECT_EQ(h.scene(), "levelScreen");
  EXPECT_EQ(saved().Pass[1], 3);
}

TEST_F(WheelGame, ATokenAtItsCapShowsNothingWasAdded) {
  auto gd = seen();
  gd.lives[1] = 5;
  begin(gd);
  holdTo(chargeFor(3));  // a life
  auto& last = *gui().livesHeart[5];
  const double x = last.x, y = last.y;
  h.advance(16000 + 200);
  EXPECT_EQ(last.x, x);
  EXPECT_EQ(last.y, y) << "no token flies in";
  EXPECT_DOUBLE_EQ(last.alpha, 1);
  EXPECT_NE(last.rotation, 0) << "the last heart shakes";
  h.advance(1500);
  EXPECT_EQ(last.rotation, 0);
  h.advance(4000);
  EXPECT_EQ(h.scene(), "levelScreen");
  EXPECT_EQ(saved().lives[1], 5);
}

TEST_F(WheelGame, MoneyIsCountedInWithACoinShower) {
  begin();
  holdTo(chargeFor(6));
  h.advance(16000 + 40);
  EXPECT_EQ(plays("sounds/coins.ogg", 4), 1u);
  h.advance(1500);
  EXPECT_TRUE(h.shown("showerCoin"));
  h.advance(1600);
  EXPECT_EQ(text("wheelMoney"), "$22,000");
  h.advance(4000);
  EXPECT_EQ(h.scene(), "levelScreen");
  EXPECT_EQ(saved().score[1], 22000);
  EXPECT_FALSE(saved().trophy);
}

TEST_F(WheelGame, TheJackpotSavesTrophyAndMoneyTogether) {
  begin();
  holdTo(chargeFor(2));
  h.advance(16000 + 40);
  EXPECT_EQ(plays("sounds/jackpot.ogg", 10), 1u);
  EXPECT_EQ(plays("sounds/applause.ogg", 9), 1u);
  EXPECT_TRUE(core::jackpot::loaded());
  EXPECT_EQ(savedPlayers().trophies[1][3], 1);
  auto now = saved();
  EXPECT_TRUE(now.trophy);
  EXPECT_EQ(now.score[1], 62000) << "the money is saved with the trophy, not only at the end step";
  EXPECT_TRUE(now.levelComplete);
  EXPECT_TRUE(now.addShovel);
  h.advance(3100);
  EXPECT_EQ(text("wheelMoney"), "$62,000");
  h.advance(4000);
  EXPECT_EQ(h.scene(), "levelScreen");
  EXPECT_EQ(saved().score[1], 62000);
  EXPECT_FALSE(core::jackpot::loaded());
  EXPECT_FALSE(gui().wheel->isVisible);
  EXPECT_FALSE(gui().spinButton->isVisible);
}

TEST_F(WheelGame, ATouchLiftedAwayKeepsTheMeterCharging) {
  begin();
  press();
  h.advance(500);
  h.app().touch(eng::Phase::ended, 700, 100);  // lifted away from the button
  h.advance(2000);
  EXPECT_EQ(plays("sounds/whoosh2.ogg"), 0u);
  EXPECT_EQ(charge(), 360) << "still held as far as the meter knows";
  press();
  release();
  EXPECT_EQ(plays("sounds/whoosh2.ogg", 5), 1u);
  h.advance(16100);
  const int turn = stopAngle() - startAngle;
  EXPECT_GE(turn, 10);
  EXPECT_LE(turn, 360);
}

TEST_F(WheelGame, TheHelpFlagReachesTheSaveWithTheEndStep) {
  start("wheelRound", oneGame(3), 9);
  h.advance(1100);
  ASSERT_TRUE(h.tap("helpClose"));
  EXPECT_FALSE(saved().wheelhelp);
  h.advance(30000 + 16000 + 5000);
  // The end step saved it; the board saved the table again on its entry.
  EXPECT_EQ(h.scene(), "levelScreen");
  EXPECT_TRUE(saved().wheelhelp);
}
