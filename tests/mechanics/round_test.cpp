// The mechanics inside a running round, headless on the virtual clock: the countdown on its
// channel for each tick length, time-up and the lost and eliminated ends, the payout with the rate
// rise, the token areas through a round, the extra-time run-back, the clue flight, the pass, and
// the suspend hooks.
#include <gtest/gtest.h>

#include "core/device.h"
#include "core/hint.h"
#include "rounds/mechanics/fit.h"
#include "test_round.h"

using namespace mech_test;
using testing_support::Harness;

namespace {

// Plays a TestRound on the harness's virtual clock and checks what it leaves on the screen, in the
// audio log and in the saved tables. A test calls start(), which stores the setup, stubs the
// scenes that may follow, writes the tables and enters the round; it then moves time with
// advance() and acts through taps or solve(). Many tests stop between the round's save and its
// hand-over, because the tables are then complete and round() still finds the scene. The device is
// installed before a test and released, with the GUI, while the harness still exists.
class MechanicsRound : public ::testing::Test {
 protected:
  void SetUp() override { core::installDevice(h.app()); }
  void TearDown() override {
    core::releaseDevice();
    core::guiTeardown();
  }
  void start(const core::Gamedata& gd = testGame(), TestRoundSetup s = {}) {
    // The setup, the stubs and the tables are all in place before enter(), which starts the round
    // on them. The ASSERT at the end leaves only start(), not the test that called it.
    setup() = s;
    // The tables are read as the round leaves them, before the next scene acts on them.
    for (const char* next : {"levelScreen", "quickStart", "menu"}) h.stubScene(next);
    prepare(h, gd);
    h.enter("mechanicsTestRound");
    ASSERT_NE(round(), nullptr);
  }
  // Null as soon as another scene is current, so a test reads the round before the hand-over and
  // uses saved() or h.scene() after it.
  TestRound* round() { return dynamic_cast<TestRound*>(h.app().scenes().current()); }
  core::GUIGroup& gui() { return *core::GUI(); }
  bool open(const char* area) { return h.shown(area); }
  // The scenes a round hands over to stay plain, so that the tables read are the round's.
  testing_support::SceneStub board_{"levelScreen"}, gameOver_{"quickStart"}, menu_{"menu"};
  // The one face shown, as its position.
  int face() {
    // Position p shows the second 61 - p: position 1 is 60, 11 is 50 and 61 is 0. With no face or
    // several shown the result is 0 or negative, for example -2 for two, and so matches no
    // position.
    int shown = 0, at = 0;
    for (int i = 1; i <= 61; ++i)
      if (gui().clocks[i]->isVisible) {
        ++shown;
        at = i;
      }
    return shown == 1 ? at : -shown;
  }
  std::vector<eng::AudioEvent> plays(const std::string& file) {
    std::vector<eng::AudioEvent> out;
    for (const auto& e : h.audioLog())
      if (e.op == "play" && e.file == file) out.push_back(e);
    return out;
  }
  // Parses the stored table afresh, so it shows what the round has written and not what it still
  // holds in memory. The table must exist, as the result is dereferenced unchecked.
  core::Gamedata saved() { return core::Gamedata::fromJson(*h.table("gamedata.json")); }
  // Declared after the scene stubs, so it is destroyed before them.
  Harness h;
};

}  // namespace

struct CountdownCase {
  // Milliseconds per clock step; a full run is sixty steps.
  double tick;
  int step;  // 0: no countdown
};

class Countdown : public MechanicsRound, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(Countdown, StartsAtItsStepOnItsChannel) {
  const auto c = GetParam();
  start(testGame(), {.tick = c.tick});
  auto countdowns = [&] { return h.countAudio("play", "sounds/countdown.ogg"); };
  double elapsed = 0;
  if (c.step > 0) {
    // Brackets the start by half a tick on either side. For tick 200 and step 38 the first advance
    // ends at 7500 ms and the next at 7700, so the sound must come in between, at 7600.
    h.advance(c.tick * c.step - c.tick / 2);
    // Already counts the second advance below: 7500 + 200 = 7700 in the same example.
    elapsed = c.tick * c.step + c.tick / 2;
    EXPECT_EQ(countdowns(), 0u);
    EXPECT_FALSE(round()->clock.alarmRinging());
    h.advance(c.tick);
    ASSERT_EQ(countdowns(), 1u);
    EXPECT_EQ(plays("sounds/countdown.ogg")[0].channel, 4);
    EXPECT_TRUE(round()->clock.alarmRinging());
  }
  // Brings the total to sixty and a half ticks, whatever was spent above: 12100 ms for tick 200,
  // with time-up at 12000.
  h.advance(c.tick * 60 + c.tick / 2 - elapsed);  // just past time-up, before the hand-over
  ASSERT_NE(round(), nullptr);
  EXPECT_EQ(countdowns(), c.step > 0 ? 1u : 0u);
  EXPECT_EQ(round()->steps.size(), 60u) << "exactly sixty steps, then time-up";
  EXPECT_EQ(round()->timeUps, 1);
  EXPECT_FALSE(round()->clock.alarmRinging()) << "time-up stops the alarm clock";
}

// The steps leave between 4000 and 4500 ms to run: (60 - 56) x 1000 = 4000, (60 - 38) x 200 =
// 4400, (60 - 51) x 500 = 4500. At tick 60 the whole run lasts 3600 ms, less than that, and no
// countdown plays. The tick also names the test, so two rows may not share one.
INSTANTIATE_TEST_SUITE_P(TickLengths, Countdown,
                         ::testing::Values(CountdownCase{1000, 56}, CountdownCase{200, 38}, CountdownCase{140, 28},
                                           CountdownCase{600, 53}, CountdownCase{500, 51}, CountdownCase{60, 0}),
                         [](const auto& info) { return "tick" + std::to_string(int(info.param.tick)); });

TEST_F(MechanicsRound, TimeUpCostsALifeAndHandsBackToTheBoard) {
  start();
  EXPECT_EQ(face(), 1);
  // Half a tick past the tenth step, so that the check does not sit on the edge of a step.
  h.advance(200 * 10 + 100);
  EXPECT_EQ(face(), 11) << "ten steps: face 50";
  h.advance(200 * 50);
  EXPECT_EQ(round()->timeUps, 1);
  EXPECT_EQ(round()->outcome, "lost");
  EXPECT_FALSE(open("passButton"));
  EXPECT_FALSE(open("clueButton"));
  EXPECT_FALSE(open("timeButton"));
  h.advance(1500);  // saved, not yet handed over
  auto gd = saved();
  EXPECT_EQ(gd.lives[1], 2);
  EXPECT_FALSE(gd.levelComplete);
  EXPECT_FALSE(gd.addShovel);
  EXPECT_TRUE(gd.firstQ);
  h.advance(2500);
  EXPECT_EQ(h.scene(), "levelScreen");
  EXPECT_EQ(face(), 1) << "the next scene finds the clock at 60";
}

TEST_F(MechanicsRound, TheLastLifeLostEndsAOnePlayerGameAtTheGameOverScreen) {
  auto gd = testGame();
  // 0 is the last life still in play: losing the round takes it to -1, and that eliminates the
  // player.
  gd.lives[1] = 0;
  start(gd);
  h.advance(200 * 61);
  EXPECT_EQ(round()->outcome, "eliminated");
  EXPECT_EQ(h.countAudio("play", "sounds/gameOver.ogg"), 1u);
  ASSERT_EQ(plays("sounds/fail.ogg").size(), 1u);
  EXPECT_EQ(plays("sounds/fail.ogg")[0].channel, 6);
  h.advance(2500);
  EXPECT_GT(round()->end.banner(rounds::Banner::gameOver)->alpha, 0);
  h.advance(4000);  // eliminated and saved, not yet handed over
  ASSERT_EQ(h.scene(), "mechanicsTestRound");
  auto after = saved();
  EXPECT_TRUE(after.GameOver);
  EXPECT_EQ(after.numberOfPlayers, 0);
  EXPECT_FALSE(after.player1);
  EXPECT_FALSE(after.levelComplete);
  // Read from the raw JSON, where lists count from 0: index 0 is slot 1.
  EXPECT_EQ((*h.table("gamedata.json"))["lives"][0], -1) << "saved below 0; the board lifts it to 0";
  h.advance(2000);
  EXPECT_EQ(h.scene(), "quickStart");
}

// A round entered with no life left (a continued save of a finished game) loses no further.
TEST_F(MechanicsRound, ARoundLostWithNoLifeLeftKeepsTheLivesAtMinusOne) {
  auto gd = testGame();
  gd.lives[1] = -1;
  start(gd);
  // The same moment as in the test above, 2500 + 4000 ms after its time-up check: saved and not
  // yet handed over.
  h.advance(200 * 61 + 6500);
  EXPECT_EQ(round()->outcome, "eliminated");
  EXPECT_EQ((*h.table("gamedata.json"))["lives"][0], -1);
}

TEST_F(MechanicsRound, APayoutPaysEveryStepLeftAndAFullBarRaisesTheRate) {
  auto gd = testGame();
  // One step short of the top, so the first paid step fills the bar and the rise falls due while
  // 29 steps are still to be paid.
  gd.perSecBar[1] = 699;
  gd.perSec[1] = 20;
  gd.score[1] = 1000;
  start(gd, {.tick = 1000, .multiplier = 75});
  h.advance(30 * 1000 + 100);  // thirty steps: 30 left
  ASSERT_EQ(round()->clock.stepsLeft(), 30);
  round()->solve();
  h.advance(100);
  EXPECT_EQ(round()->money.lastSteps(), 30);
  // Multiplier x steps x rate: 75 x 30 x 20 = 45000.
  EXPECT_EQ(round()->money.lastTotal(), 45000);
  EXPECT_EQ(round()->gd().perSecBar[1], rounds::kBarRising) << "the first paid step filled the bar";
  h.advance(700);
  EXPECT_EQ(round()->slotCopy().score, 1000 + 45000) << "the rest of the count is paid at the old rate";
  EXPECT_EQ(face(), 61) << "the clock ran down to 0 as the money came in";
  EXPECT_EQ(gui().scGraphic->text(), "$46,000");
  EXPECT_EQ(gui().perSecBar->width, rounds::kBarRising - 1);
  h.advance(1500);
  // The rise shows only now, after the count, so it cannot change the sum already promised.
  EXPECT_EQ(round()->gd().perSec[1], 30) << "the rise: perSec + 10";
  EXPECT_EQ(round()->gd().perSecBar[1], 2);
  EXPECT_EQ(gui().perSecText->text(), "$30");
  EXPECT_FALSE(gui().plaqueGroup->isVisible);
  EXPECT_GE(h.countAudio("play", "sounds/chink.ogg"), 20u) << "a chink on each free channel";
  h.advance(2500);  // the write-back has saved; the hand-over is still to come
  ASSERT_EQ(h.scene(), "mechanicsTestRound");
  auto after = saved();
  EXPECT_EQ(after.score[1], 46000);
  EXPECT_EQ(after.perSec[1], 30);
  EXPECT_EQ(after.perSecBar[1], 2);
  EXPECT_TRUE(after.levelComplete);
  EXPECT_TRUE(after.addShovel);
  EXPECT_FALSE(after.firstQ);
  EXPECT_EQ(h.countAudio("play", "sounds/levelCompleted.ogg"), 1u);
  h.advance(2000);
  EXPECT_EQ(h.scene(), "levelScreen");
}

TEST_F(MechanicsRound, ThePaidStepsAddUpToTheTotalShownThoughTheRateChangesDuringTheCount) {
  auto gd = testGame();
  gd.perSec[1] = 20;
  gd.score[1] = 0;
  start(gd, {.tick = 1000, .multiplier = 3});
  h.advance(20 * 1000 + 100);
  round()->solve();
  h.advance(100);  // a few steps paid
  // Written straight into the running round's table. A step is worth 3 x 20 = 60; if the count
  // read the rate again, the later steps would pay 3 x 90 = 270 and the score would pass the total
  // shown.
  round()->gd().perSec[1] = 90;  // a rise landing while the count runs
  h.advance(2000);
  // Twenty of the sixty steps have gone, so 40 are paid: 40 x 3 x 20 = 2400.
  EXPECT_EQ(round()->money.lastTotal(), 40 * 3 * 20);
  EXPECT_EQ(round()->slotCopy().score, round()->money.lastTotal());
}

TEST_F(MechanicsRound, ASolveBeforeTheFirstStepIsPaidForSixtySteps) {
  start(testGame(), {.tick = 1000, .multiplier = 2});
  round()->solve();
  h.advance(2000);
  EXPECT_EQ(round()->money.lastSteps(), 60);
  // The full minute counts when no step has been taken: 60 x 2 x 10 = 1200.
  EXPECT_EQ(round()->slotCopy().score, 60 * 2 * 10);
  EXPECT_EQ(round()->gd().perSecBar[1], 62);
}

TEST_F(MechanicsRound, AreasThroughARound) {
  start(testGame(), {.tick = 1000});
  // One letter for each open area, in the order pass, clue, extra time, then L for the clue lock;
  // a dash means closed or hidden.
  auto state = [&] {
    return std::string(open("passButton") ? "P" : "-") + (open("clueButton") ? "C" : "-") +
           (open("timeButton") ? "T" : "-") + (h.shown("cluesLocked") ? "L" : "-");
  };
  EXPECT_EQ(state(), "PCT-") << "all open at the clock's start";
  h.advance(5000);
  // A clue: clue and extra time close; the flight runs and, when it ends, extra time opens again.
  h.tap("clueButton");
  EXPECT_EQ(round()->clues, 1);
  EXPECT_EQ(state(), "P---");
  EXPECT_TRUE(round()->tokens.flightRunning());
  EXPECT_FALSE(gui().clueToken[2]->isVisible) << "the icon spent";
  EXPECT_EQ(round()->slotCopy().clue, 1);
  // Waits for the end of the flight but gives up after 200 x 100 ms, so a flight that never ended
  // would fail the next check and not hang the test.
  for (int i = 0; i < 200 && round()->tokens.flightRunning(); ++i) h.advance(100);
  EXPECT_EQ(state(), "P-T-") << "the clue area waits for the next clock run";
  // Extra time: the clock runs back, the pass stays open, and the restart reopens clue and time.
  h.tap("timeButton");
  EXPECT_EQ(round()->extraTimes, 1);
  EXPECT_EQ(state(), "P---");
  EXPECT_EQ(plays("sounds/rewind.ogg").size(), 1u);
  EXPECT_EQ(plays("sounds/rewind.ogg")[0].channel, 10);
  // The faces are back after about 2000 ms, but the clock restarts only when the whole animation
  // is over; the 3000 ms further down bring the total to 5100.
  h.advance(2100);
  EXPECT_EQ(face(), 1) << "back at 60 after about 2000 ms";
  EXPECT_EQ(round()->restarts, 0) << "the animation is still running";
  h.advance(3000);
  EXPECT_EQ(round()->restarts, 1);
  EXPECT_TRUE(round()->clock.running());
  EXPECT_EQ(state(), "PCT-");
  // The last extra-time token, then the last clue: after that flight extra time stays closed.
  h.advance(3000);
  // The clock has moved on for 3000 ms since the restart. At position 1 this touch would be
  // ignored and the token kept.
  h.tap("timeButton");
  h.advance(5100);
  EXPECT_EQ(round()->slotCopy().timeRewind, 0);
  EXPECT_EQ(state(), "PC--");
  h.tap("clueButton");
  for (int i = 0; i < 200 && round()->tokens.flightRunning(); ++i) h.advance(100);
  EXPECT_EQ(state(), "P---");
  // Two clues and two extra times, counted together in one figure.
  EXPECT_EQ(round()->pl().Stats[1][12], 4) << "four tokens spent";
  // A pass: everything closes; the round ends passed.
  h.tap("passButton");
  EXPECT_EQ(round()->passes, 1);
  EXPECT_EQ(state(), "----");
  EXPECT_FALSE(round()->clock.running());
  h.advance(4000);  // saved, not yet handed over
  ASSERT_EQ(h.scene(), "mechanicsTestRound");
  auto after = saved();
  EXPECT_EQ(after.Pass[1], 1);
  EXPECT_EQ(after.clue[1], 0);
  EXPECT_EQ(after.timeRewind[1], 0);
  EXPECT_FALSE(after.levelComplete);
  EXPECT_TRUE(after.firstQ);
  h.advance(2500);
  EXPECT_EQ(h.scene(), "levelScreen");
}

TEST_F(MechanicsRound, ExtraTimeRunsBackOneFaceOrFiftyNine) {
  start(testGame(), {.tick = 1000});
  // At position 1 a touch does nothing.
  h.tap("timeButton");
  EXPECT_EQ(round()->extraTimes, 0);
  // One step taken, so there is a single face to run back.
  h.advance(1100);
  ASSERT_EQ(round()->clock.position(), 2);
  h.tap("timeButton");
  h.advance(500);
  EXPECT_EQ(round()->clock.position(), 2) << "one face back in 1000 ms";
  h.advance(600);
  EXPECT_EQ(round()->clock.position(), 1);
  EXPECT_FALSE(round()->clock.running()) << "stopped through the animation";
}

TEST_F(MechanicsRound, ExtraTimeAtPositionSixtyRunsBackFiftyNineFaces) {
  start(testGame(), {.tick = 100});
  h.advance(59 * 100 + 50);
  ASSERT_EQ(round()->clock.position(), 60);
  h.tap("timeButton");
  // About 1000 / 33 = 30 faces have gone back from position 60, which puts the clock near 30. All
  // 59 need some 1950 ms, so the 2100 reached below are enough.
  h.advance(1000);
  EXPECT_GT(round()->clock.position(), 20);
  EXPECT_LT(round()->clock.position(), 40) << "59 faces, one every 33 ms";
  h.advance(1100);
  EXPECT_EQ(round()->clock.position(), 1);
}

TEST_F(MechanicsRound, APassDuringExtraTimeEndsTheItemAndRestartsNothing) {
  start(testGame(), {.tick = 1000});
  h.advance(10100);
  h.tap("timeButton");
  h.advance(500);
  EXPECT_TRUE(open("passButton")) << "the pass stays open through the animation";
  h.tap("passButton");
  EXPECT_EQ(round()->passes, 1);
  // 5300 ms after the extra-time touch, beyond the point where the animation would have restarted
  // the clock.
  h.advance(4800);
  EXPECT_EQ(round()->restarts, 0);
  EXPECT_FALSE(round()->clock.running());
  EXPECT_EQ(face(), 1) << "the faces stay at 60";
  EXPECT_FALSE(open("timeButton"));
}

TEST_F(MechanicsRound, APassDuringAClueFlightLetsItFinishAndKeepsExtraTimeClosed) {
  start(testGame(), {.tick = 1000});
  h.advance(3000);
  h.tap("clueButton");
  h.tap("passButton");
  EXPECT_TRUE(round()->tokens.flightRunning()) << "a pass does not stop the flight";
  // Taking the pass closes the areas but leaves the flight to run out by itself. Its end would
  // normally reopen extra time; here the item is already over, so the area must stay closed.
  for (int i = 0; i < 50 && round()->tokens.flightRunning(); ++i) h.advance(100);
  EXPECT_FALSE(round()->tokens.flightRunning());
  EXPECT_FALSE(open("timeButton"));
}

TEST_F(MechanicsRound, AnAnswerStopsTheFlightAtOnce) {
  start(testGame(), {.tick = 1000});
  h.advance(3000);
  h.tap("clueButton");
  // Long enough for the flight's pictures to be on the stage, so that their removal by the solve
  // can be seen.
  h.advance(100);
  EXPECT_TRUE(h.find("clueFlight"));
  round()->solve();
  EXPECT_FALSE(round()->tokens.flightRunning());
  EXPECT_FALSE(h.find("clueFlight")) << "its pictures removed";
  EXPECT_FALSE(open("timeButton")) << "the item is decided";
}

TEST_F(MechanicsRound, APlayerWithoutTokensHasNoOpenAreaAndNoLock) {
  auto gd = testGame();
  gd.Pass[1] = gd.clue[1] = gd.timeRewind[1] = 0;
  start(gd);
  EXPECT_FALSE(open("passButton"));
  EXPECT_FALSE(open("clueButton"));
  EXPECT_FALSE(open("timeButton"));
  // Asked for directly, the lock still stays hidden, because the player holds no clue to be
  // locked.
  round()->tokens.lock(rounds::TokenKind::clue, true);
  EXPECT_FALSE(h.shown("cluesLocked"));
  // The area is closed, so the touch is aimed at the button's place on the screen; nothing there
  // may answer it.
  h.tapAt(gui().passButton->x, gui().passButton->y);
  EXPECT_EQ(round()->passes, 0);
}

TEST_F(MechanicsRound, ABonusGameArmsNothingShowsBothLocksAndCostsNoLife) {
  auto gd = testGame();
  gd.firstGame = true;
  start(gd);
  EXPECT_TRUE(h.shown("cluesLocked"));
  EXPECT_TRUE(h.shown("timeLocked"));
  // Opening an area by hand has no effect in a bonus game, even though the player holds passes.
  round()->tokens.open(rounds::TokenKind::pass);
  EXPECT_FALSE(open("passButton"));
  h.advance(200 * 61);
  EXPECT_EQ(round()->slotCopy().lives, 3);
  h.advance(4000);
  EXPECT_EQ(h.scene(), "menu");
  EXPECT_FALSE(h.shown("cluesLocked")) << "the clean-up hides the locks";
}

TEST_F(MechanicsRound, SuspendHoldsTheClockUntilTheDimScreenIsTouched) {
  start(testGame(), {.tick = 1000});
  h.advance(3100);
  ASSERT_EQ(round()->clock.position(), 4);
  h.app().suspend();
  h.frame();
  h.advance(10000);
  EXPECT_EQ(round()->clock.position(), 4);
  h.app().resume();
  h.advance(1000);
  EXPECT_EQ(round()->clock.position(), 4);
  // Resuming alone does not start the clock; this touch does. The 1000 ms after it then give
  // exactly one step, from 4 to 5.
  h.tapAt(700, 400);
  h.advance(1000);
  EXPECT_EQ(round()->clock.position(), 5);
}

TEST_F(MechanicsRound, AWholeRoundWithExtraTimeTheCountdownAndTimeUp) {
  start(testGame(), {.tick = 200});
  h.advance(200 * 10 + 50);
  h.shot("mechanics-clock-running");
  h.tap("timeButton");
  h.advance(1000);
  h.shot("mechanics-extra-time");
  // 5100 ms since the touch: the clock restarted about 100 ms ago and has not yet taken its first
  // step of 200.
  h.advance(4100);  // the word rounds' 5000 ms animation, then the clock restarts
  ASSERT_TRUE(round()->clock.running());
  EXPECT_EQ(round()->clock.position(), 1);
  // About 8000 ms into the new run. The countdown is due at step 38, after 7600 ms, so it has
  // started once and time-up at 12000 is still ahead.
  h.advance(200 * 38 + 300);
  h.shot("mechanics-countdown");
  auto countdown = plays("sounds/countdown.ogg");
  ASSERT_EQ(countdown.size(), 1u);
  EXPECT_EQ(countdown[0].channel, 4);
  EXPECT_NEAR(countdown[0].volume, 0.8, 1e-9) << "at vol";
  h.advance(200 * 22);
  EXPECT_EQ(round()->timeUps, 1);
  EXPECT_EQ(round()->steps.size(), 10u + 60u) << "ten steps, the run-back, then a full run";
  h.advance(3500);
  EXPECT_EQ(h.scene(), "levelScreen");
}

TEST_F(MechanicsRound, TheClueFlightTrailsStarsFromItsThirdPointAndTurnsAlongThePath) {
  // Degrees run clockwise from straight up, with y growing downwards, and stay from 0 upwards:
  // heading left gives 270, not -90.
  EXPECT_DOUBLE_EQ(rounds::flightRotation({0, 0}, {10, 0}), 90) << "heading right: the top turns right";
  EXPECT_DOUBLE_EQ(rounds::flightRotation({0, 0}, {0, -10}), 0) << "heading up";
  EXPECT_DOUBLE_EQ(rounds::flightRotation({0, 0}, {-10, 0}), 270);
  EXPECT_DOUBLE_EQ(rounds::flightRotation({0, 0}, {0, 10}), 180);
  start(testGame(), {.tick = 1000});
  auto path = rounds::loadCluePath(h.app().files(), "anagramCluePath2.json");
  ASSERT_TRUE(path);
  h.advance(2000);
  h.tap("clueButton");  // two clues held: the second path
  h.advance(300);
  h.shot("mechanics-clue-flight");
  // Borrowed pointers, owned by the view. No frame runs after they are collected, so none can be
  // removed while the checks read them.
  std::vector<eng::DisplayObject*> stars;
  for (const auto& c : round()->view().children())
    if (c->name == "clueStar") stars.push_back(c.get());
  ASSERT_EQ(stars.size(), path->size() - 1) << "one star per point but the last";
  EXPECT_FALSE(stars[0]->isVisible);
  EXPECT_FALSE(stars[1]->isVisible);
  EXPECT_TRUE(stars[2]->isVisible);
  EXPECT_EQ(stars[2]->alpha, 1) << "the trail behind the token";
  EXPECT_EQ(stars.back()->alpha, 0) << "ahead of it";
  int tokensShown = 0;
  for (const auto& c : round()->view().children())
    if (c->name == "clueFlight" && c->isVisible) ++tokensShown;
  EXPECT_GE(tokensShown, 1);
  EXPECT_LE(tokensShown, 2) << "the token and the one it leaves, hidden when its star has lit";
}

TEST_F(MechanicsRound, ClueFilesThatAreMissingOrBrokenGiveNoFlight) {
  auto& files = h.app().files();
  EXPECT_FALSE(rounds::loadCluePath(files, "nothing.json"));
  // An object where a list of points is expected.
  files.write("bad.json", "{\"x\": 1}");
  EXPECT_FALSE(rounds::loadCluePath(files, "bad.json"));
  // Two valid points, so this file can only be refused for being too short. The next one has three
  // and fails by the text in its x.
  files.write("short.json", "[{\"x\": 1, \"y\": 2}, {\"x\": 3, \"y\": 4}]");
  EXPECT_FALSE(rounds::loadCluePath(files, "short.json"));
  files.write("text.json", "[{\"x\": \"a\", \"y\": 2}, {\"x\": 3, \"y\": 4}, {\"x\": 3, \"y\": 4}]");
  EXPECT_FALSE(rounds::loadCluePath(files, "text.json"));
  // A round whose path is broken still spends the clue and reopens extra time at once.
  start();
  // Broken after the round has been entered but before the clue is spent. With two clues held,
  // this is the path the flight would use.
  files.write("anagramCluePath2.json", "not json");
  h.advance(500);
  h.tap("clueButton");
  EXPECT_EQ(round()->clues, 1);
  EXPECT_FALSE(round()->tokens.flightRunning());
  // With no flight to wait for, extra time is open at once and not closed until an end that never
  // comes.
  EXPECT_TRUE(open("timeButton"));
}

TEST_F(MechanicsRound, TutorialPointersGoWhenATokenIsSpentAndGiveWayToTheNextOne) {
  auto gd = testGame();
  gd.hint = true;
  start(gd, {.tick = 1000});
  auto& t = round()->tutorial;
  ASSERT_TRUE(t.on());
  t.show(rounds::Finger::clue);
  EXPECT_TRUE(t.showing());
  t.show(rounds::Finger::time);  // a pointer due while one shows: removed, the new one 500 ms later
  EXPECT_FALSE(t.showing());
  h.advance(600);
  EXPECT_TRUE(t.showing());
  // The pointer on show is the one for extra time, yet spending a pass takes it away too.
  h.tap("passButton");
  EXPECT_FALSE(t.showing()) << "any token spent removes it";
  t.show(rounds::Finger::pass);
  h.advance(7000);
  EXPECT_FALSE(core::hint::loaded()) << "released by the clean-up";
}

TEST_F(MechanicsRound, WinStarsBurstFromTheSolveAndFade) {
  start(testGame(), {.tick = 1000, .stars = true});
  const auto& pics = round()->stars.pictures();
  ASSERT_EQ(pics.size(), 10u);
  for (const auto& s : pics) EXPECT_FALSE(s->isVisible) << "built hidden";
  EXPECT_TRUE(round()->stars.bodies().empty()) << "bodies are added at the throw";
  h.advance(5000);
  round()->solve();
  for (const auto& s : pics) {
    EXPECT_TRUE(s->isVisible);
    EXPECT_EQ(s->alpha, 1);
  }
  ASSERT_EQ(round()->stars.bodies().size(), 10u);
  for (const auto& b : round()->stars.bodies()) {
    // The slack allows for rounding at both ends of the range.
    EXPECT_GE(b.angularVelocity(), 60 - 1e-3);
    EXPECT_LE(b.angularVelocity(), 360 + 1e-3);
  }
  h.advance(2100);
  for (const auto& s : pics) EXPECT_EQ(s->alpha, 0) << "faded within 2000 ms";
}

// The sum line lands on the status line's row inside the status line's width, left to right in
// its order, scaled down only when it is longer than that width.
TEST_F(MechanicsRound, TheSumLineFitsTheStatusLineWhateverItsFigures) {
  struct Case {
    int multiplier, position;
    bool shrinks;
  };
  const Case cases[] = {{2, 16, false}, {75, 7, true}, {100, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.multiplier);
    start(testGame(), {.tick = 1000, .multiplier = c.multiplier});
    // Position p is reached after p - 1 steps: position 16 after 15100 ms, with 45 steps left to
    // multiply. The larger multipliers with 54 and 60 steps give longer figures, which no longer
    // fit at full size.
    h.advance((c.position - 1) * 1000.0 + 100);
    round()->solve();
    h.advance(3500);
    const auto& box = *gui().infoText;
    const double left = box.x - box.boxWidth() / 2, right = box.x + box.boxWidth() / 2;
    // Follows the right edge of the part before. Starting one unit outside the box gives the first
    // part some tolerance, and from then on overlapping parts or a changed order fail.
    double at = left - 1;
    for (const char* name : {"sumMultiplier", "sumTimes1", "sumSteps", "sumTimes2", "sumRate", "sumMinus", "sumTotal"}) {
      auto t = h.app().stage().findAs<eng::Text>(name);
      ASSERT_TRUE(t) << name;
      // Half the width as drawn, so the scale is included; x is the middle of the text.
      const double half = t->textWidth() * t->xScale / 2;
      EXPECT_GE(t->x - half, at) << name;
      EXPECT_LE(t->x + half, right + 0.5) << name;
      EXPECT_NEAR(t->y, box.y, 0.5) << name;
      EXPECT_EQ(t->xScale < 1, c.shrinks) << name;
      at = t->x + half;
    }
    h.advance(8000);  // the round hands back, and the next case enters afresh
  }
}

// The fit rule: a text that runs out of its box is written smaller until it fits, and the same
// box written again with a short text takes its own size back.
TEST_F(MechanicsRound, ALongTextShrinksToItsBoxAndAShortOneKeepsItsSize) {
  start();
  auto t = round()->view().text({.text = " ", .w = 290, .h = 50, .size = 28, .name = "fitted"});
  const std::string clue = "A long clue that wraps over three lines of the status line at its own size";
  t->setText(clue);
  // Guards the test itself: if the clue fitted at size 28, the shrinking below would prove
  // nothing.
  ASSERT_TRUE(t->overflows()) << "the case needs a clue too long for the box";
  rounds::fitText(*t, clue, 28);
  EXPECT_FALSE(t->overflows());
  EXPECT_LT(t->size(), 28);
  EXPECT_GE(t->size(), 12);
  // The same object, now at a reduced size: fitting starts again from the size passed in, not from
  // the one the last text was left with.
  rounds::fitText(*t, "LEVEL 3", 28);
  EXPECT_EQ(t->size(), 28);
  // A width narrower than the box, as the rate plaque's glass.
  rounds::fitText(*t, "$1000", 36, 12, 50);
  EXPECT_LE(t->textWidth(), 50);
  // No size from 30 up brings this text within 10, so the fit stops at its lower limit and the
  // text stays wider than asked.
  rounds::fitText(*t, "$1000", 36, 30, 10);
  EXPECT_EQ(t->size(), 30) << "never below the smallest size";
}
