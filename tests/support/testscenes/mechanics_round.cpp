/*
 * Plays one round from entry to one of four outcomes, using the options in setup(), which a test
 * has to fill in before the scene is shown. show() wires the clock, tokens and money to callbacks
 * that record into the public fields, then begin() starts the clock, either at once or after the
 * wheel and the help plaque. From there solve(), timeUp() or a pass leads to end.nextScene(), and
 * the outcome text is set just before, so a test can poll it.
 */
#include "mechanics_round.h"

#include "core/gui/status.h"
#include "core/money.h"

namespace mech_test {

TestRoundSetup& setup() {
  // One instance lives for the whole program, so values set for one round stay for the next until
  // they are put back.
  static TestRoundSetup s;
  return s;
}

void TestRound::show() {
  enterRound({.channels = 12, .withPlayers = true, .physics = setup().stars});
  if (setup().stars) stars.build();
  auto& gui = core::loadGUI();
  gui.show();
  gui.toBack();
  if (gui.backDrop) gui.backDrop->isVisible = true;
  core::showTokens(gd(), slot());
  end.buildBanners();

  const auto& s = setup();
  clock.configure({.tick = s.tick,
                   .countdownChannel = 4,
                   .alarmAt = eng::Vec2{w() / 2, h() / 4},
                   .coverUntilFirstStep = s.coverClock,
                   .onStep = [this](int k) { steps.push_back(k); },
                   .onTimeUp = [this] { timeUp(); }});
  moneyText_ = gui.scGraphic;
  money.configure({.pace = 20, .moneyText = moneyText_, .onSumStart = [this] { wheel.fadeBack(); }});
  money.showRate();
  tokens.configure({.passChannel = 3,
                    .clueChannel = 3,
                    .rewindChannel = 10,
                    .passCountdownFadeMs = 3000,
                    .cluePath = [](int held) { return "anagramCluePath" + std::to_string(held) + ".json"; },
                    .onPass =
                        [this] {
                          ++passes;
                          outcome = "passed";
                          end.nextScene({.outcome = rounds::Outcome::passed,
                                         .bannerMs = 2000,
                                         .writeBackMs = 1000,
                                         .handOverMs = 3000});
                        },
                    .onClue = [this] { ++clues; },
                    .onExtraTime = [this] { ++extraTimes; },
                    .onRestart = [this] { ++restarts; }});
  installRoundHooks();
  if (!s.wheel) {
    begin();
    return;
  }
  wheel.start({.bonusChannel = 12, .onStop = [this](int m) {
                 wheelMultiplier = m;
                 help.once(gd().conhelp,
                           {.title = "TEST HELP", .pages = {"THE CLOCK STARTS WHEN THIS PLAQUE IS CLOSED."}, .size = 26},
                           [this] { begin(); });
               }});
}

void TestRound::begin() {
  clock.start();
  tokens.openAtClockStart(true, true, true);
}

void TestRound::solve() {
  // The payout belongs to a running clock: a second solve finds it stopped and pays nothing more.
  if (!clock.running()) return;
  clock.stop();
  clock.stopAlarm();
  app().audio().stop(4);
  tokens.closeAll();
  tokens.stopFlight();
  if (setup().stars) stars.throwFrom(w() / 2, h() / 2);
  // A wheelMultiplier of 0 means no wheel result, so with a setup multiplier of 2 the pay uses 2;
  // after a wheel stop at 5 it uses 5.
  money.pay(wheelMultiplier ? wheelMultiplier : setup().multiplier, [this] {
    outcome = "won";
    end.nextScene({.outcome = rounds::Outcome::won});
  });
}

void TestRound::timeUp() {
  ++timeUps;
  tokens.closeAll();
  playOn("sounds/negativebeep.ogg", 5);
  if (end.loseLife()) {
    outcome = "lost";
    writeBack();
    saveGame();
    end.nextScene({.outcome = rounds::Outcome::lost, .bannerMs = 1000, .writeBackMs = 0, .handOverMs = 2000});
    return;
  }
  outcome = "eliminated";
  end.gameOverSounds(6);
  // The outcome already reads "eliminated" here, but end.eliminate() runs 2000 + 3000 = 5000 ms
  // after the time-up.
  timers.after(2000, [this] {
    end.drop(rounds::Banner::gameOver);
    timers.after(3000, [this] {
      end.eliminate();
      end.nextScene(
          {.outcome = rounds::Outcome::eliminated, .bannerMs = 0, .writeBackMs = 1000, .handOverMs = 1500});
    });
  });
}

}  // namespace mech_test

ENG_REGISTER_SCENE("mechanicsTestRound", mech_test::TestRound);
