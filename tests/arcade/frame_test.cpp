// The side-game frame on its test game: the intro and the clock, the payout's timing and money,
// the record rule, the ticker's line, the saves (the outcome is kept from the end step on), the
// dim screen holding the clock, and the direction pads in their two forms.
#include "arcade/rules.h"
#include "fixture.h"

using arcade_test::shopTurn;

namespace {

// The test game's clock starts 5000 ms after entry and runs out 6000 ms later; the end step
// follows 1000 ms after that.
constexpr double kStart = 5000, kTimeUp = 11000, kEndStep = 12000;

class Frame : public arcade_test::ArcadeTest {
 protected:
  void enterGame(core::Gamedata gd = shopTurn(5)) { start("arcadeTestGame", gd); }
  eng::Scene* game() { return h.app().scenes().current(); }
  // Runs to just after `t` ms from entry (the entry frame is at 0).
  void until(double t) { h.advance(t - h.app().now() + entered_); }
  void SetUp() override {
    ArcadeTest::SetUp();
    entered_ = 0;
  }
  void enterAt() {
    enterGame();
    entered_ = h.app().now();
  }
  double entered_ = 0;
};

TEST_F(Frame, IntroDropsTheTitleThenTheClockRunsSixtyTicks) {
  enterAt();
  auto title = h.find("titlePicture");
  ASSERT_TRUE(title);
  EXPECT_EQ(text("infoText"), "TEST GAME");
  EXPECT_TRUE(gui().stoneWheel2->isVisible) << "the clock face is covered during the intro";
  EXPECT_TRUE(gui().cluesLocked->isVisible);
  EXPECT_TRUE(gui().timeLocked->isVisible);
  EXPECT_EQ(text("gameMoney"), "$25,000");
  until(kStart - 50);
  EXPECT_EQ(face(), 1);
  until(kStart + 250);
  EXPECT_FALSE(gui().stoneWheel2->isVisible);
  EXPECT_EQ(face(), 3);
  until(kTimeUp + 50);
  EXPECT_EQ(face(), 61);
  EXPECT_EQ(plays("sounds/countdown.ogg", arcade::kCountdownChannel), 1u);
  EXPECT_EQ(h.scene(), "arcadeTestGame");
}

// n points: the coins and the $1000 steps one every 150 ms, the finish max(300 n, 3000) ms after
// the end step (2000 ms without points), the hand-over 1000 ms after the finish.
TEST_F(Frame, PayoutTimingAndMoney) {
  struct Case {
    int points;
    double finishAfter;
  } cases[] = {{0, 2000}, {7, 3000}, {20, 6000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    arcade_test::testGameSetup() = {};
    const size_t coinSounds = plays("sounds/coins.ogg");
    enterAt();
    arcade_test::givePoints(game(), c.points);
    until(kEndStep - 50);
    EXPECT_EQ(plays("sounds/coins.ogg"), coinSounds);
    until(kEndStep + 10);
    EXPECT_EQ(plays("sounds/coins.ogg", 9), coinSounds + (c.points > 0 ? 1 : 0));
    if (c.points > 0) {
      until(kEndStep + 150 * 3 + 10);
      EXPECT_EQ(text("gameMoney"), core::moneyText(25000 + 3000));
      EXPECT_EQ(text("points"), std::to_string(c.points - 3));
      until(kEndStep + 150 * c.points + 10);
      EXPECT_EQ(text("gameMoney"), core::moneyText(25000 + 1000 * c.points));
      EXPECT_EQ(text("points"), "0");
    }
    until(kEndStep + c.finishAfter + 1000 - 50);
    EXPECT_EQ(h.scene(), "arcadeTestGame");
    until(kEndStep + c.finishAfter + 1000 + 50);
    EXPECT_EQ(h.scene(), "shopRound");
    auto gd = saved();
    EXPECT_EQ(gd.score[1], 25000 + 1000 * c.points);
    EXPECT_EQ(gd.lives[1], 3);
    EXPECT_EQ(gd.Pass[1], 2);
    EXPECT_TRUE(gd.levelComplete) << "the board's outcome flags stay as the shop left them";
    EXPECT_TRUE(gd.GBS);
    EXPECT_FALSE(gui().cluesLocked->isVisible);
    EXPECT_FALSE(gui().stoneWheel->isVisible);
    EXPECT_TRUE(gui().clocks[1]->isVisible);
    EXPECT_EQ(face(), 1);
  }
}

TEST_F(Frame, RecordOnlyForMorePoints) {
  struct Case {
    int points;
    int record;
    std::string holder;
  } cases[] = {{9, 10, "COMPUTER"}, {10, 10, "COMPUTER"}, {11, 11, "ANNA"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    enterAt();
    arcade_test::givePoints(game(), c.points);
    until(kEndStep + 7000);
    auto gd = saved();
    EXPECT_EQ(gd.monkeyHigh, c.record);
    EXPECT_EQ(gd.monkeyHighName, c.holder);
  }
}

// The status line: the title from entry, then one line a second: "HIGH SCORE", the holder, the
// record, the title. Points above the record show at the next record line, and the player's name
// from the round of the ticker after a title line that saw them.
TEST_F(Frame, TickerPhases) {
  enterAt();
  const char* firstRound[] = {"TEST GAME", "HIGH SCORE", "COMPUTER", "10", "TEST GAME"};
  for (int s = 0; s < 5; ++s) {
    until(1000.0 * s + 20);
    EXPECT_EQ(text("infoText"), firstRound[s]) << "second " << s;
  }
  arcade_test::givePoints(game(), 12);  // after the title line at 4000
  const char* later[] = {"HIGH SCORE", "COMPUTER", "12", "TEST GAME", "HIGH SCORE", "ANNA", "12"};
  for (int s = 0; s < 7; ++s) {
    until(5000.0 + 1000 * s + 20);
    EXPECT_EQ(text("infoText"), later[s]) << "second " << 5 + s;
  }
  EXPECT_EQ(saved().monkeyHigh, 10) << "the record reaches the file only at the end";
}

TEST(TickerLine, RepeatsEveryFourFirings) {
  using arcade::TickerLine;
  const TickerLine want[] = {TickerLine::highScore, TickerLine::holder, TickerLine::record, TickerLine::title};
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(arcade::tickerLine(k), want[(k - 1) % 4]) << k;
}

// The app closed during the payout loses nothing: the outcome is saved at the end step.
TEST_F(Frame, OutcomeSavedAtTheEndStep) {
  enterAt();
  arcade_test::givePoints(game(), 12);
  until(kEndStep - 50);
  EXPECT_EQ(saved().score[1], 25000) << "nothing won is saved before the end";
  until(kEndStep + 20);
  auto gd = saved();
  EXPECT_EQ(gd.score[1], 25000 + 12000);
  EXPECT_EQ(gd.monkeyHigh, 12);
  EXPECT_EQ(gd.monkeyHighName, "ANNA");
}

TEST_F(Frame, SuspendHoldsTheClockUntilTheDimScreenIsTouched) {
  enterAt();
  until(kStart + 1050);
  const int at = face();
  h.app().suspend();
  h.advance(500);
  h.app().resume();
  h.advance(2000);
  EXPECT_EQ(face(), at);
  EXPECT_TRUE(h.shown("dimScreen"));
  ASSERT_TRUE(h.tap("dimScreen"));
  EXPECT_FALSE(h.shown("dimScreen"));
  h.advance(520);
  EXPECT_GE(face(), at + 4);
}

// River pads: one press, one move; the pads stay disarmed until the game arms them again; only a
// press that begins counts, and one the game does not allow does nothing.
TEST_F(Frame, RiverPadsTakeOnePressAMove) {
  std::vector<arcade::Dir> moves;
  bool allowUp = true;
  arcade_test::testGameSetup() = {
      .pads = true,
      .padOptions = {.allows = [&](arcade::Dir d) { return d != arcade::Dir::up || allowUp; },
                     .onMove = [&](arcade::Dir d) { moves.push_back(d); }}};
  enterAt();
  auto* pads = arcade_test::testPads(game());
  ASSERT_TRUE(pads);
  EXPECT_TRUE(gui().UDDirect->isVisible);
  EXPECT_DOUBLE_EQ(gui().UDDirect->alpha, 0.7);
  EXPECT_TRUE(gui().LRDirect->isVisible);
  press("upButton", eng::Phase::began);
  press("upButton", eng::Phase::ended);
  press("leftButton", eng::Phase::began);
  press("leftButton", eng::Phase::ended);
  EXPECT_EQ(moves, std::vector<arcade::Dir>{arcade::Dir::up}) << "no press while the move runs";
  EXPECT_EQ(plays("sounds/hold.ogg", 6), 1u);
  pads->arm();
  allowUp = false;
  press("upButton", eng::Phase::began);
  press("upButton", eng::Phase::ended);
  EXPECT_TRUE(pads->armed()) << "a press out of bounds leaves the pads armed";
  press("rightButton", eng::Phase::began);
  press("rightButton", eng::Phase::ended);
  press("downButton", eng::Phase::began);
  EXPECT_EQ(moves, (std::vector<arcade::Dir>{arcade::Dir::up, arcade::Dir::right}));
  EXPECT_EQ(plays("sounds/hold.ogg", 6), 2u);
}

// Maze pads: a direction is held from "began" until the finger lifts, wherever it slides; a
// direction the game does not allow is not held; disarmed pads hold nothing.
TEST_F(Frame, MazePadsHoldWhileTouched) {
  std::vector<std::optional<arcade::Dir>> held;
  arcade_test::testGameSetup() = {
      .pads = true,
      .padOptions = {.upDownAlpha = 1,
                     .held = true,
                     .allows = [](arcade::Dir d) { return d != arcade::Dir::down; },
                     .onHold = [&](std::optional<arcade::Dir> d) { held.push_back(d); }}};
  enterAt();
  auto* pads = arcade_test::testPads(game());
  ASSERT_TRUE(pads);
  EXPECT_DOUBLE_EQ(gui().UDDirect->alpha, 1);
  press("leftButton", eng::Phase::began);
  EXPECT_EQ(pads->held(), arcade::Dir::left);
  const double w = h.app().contentWidth(), ch = h.app().contentHeight();
  h.app().touch(eng::Phase::moved, w / 2, ch / 2);
  h.frame();
  EXPECT_EQ(pads->held(), arcade::Dir::left) << "the area keeps the touch";
  h.app().touch(eng::Phase::ended, w / 2, ch / 2);
  h.frame();
  EXPECT_EQ(pads->held(), std::nullopt);
  press("downButton", eng::Phase::began);
  EXPECT_EQ(pads->held(), std::nullopt);
  press("downButton", eng::Phase::ended);
  pads->disarm();
  press("upButton", eng::Phase::began);
  EXPECT_EQ(pads->held(), std::nullopt);
  EXPECT_EQ(held, (std::vector<std::optional<arcade::Dir>>{arcade::Dir::left, std::nullopt}));
  EXPECT_EQ(plays("sounds/hold.ogg"), 0u);
}

}  // namespace
