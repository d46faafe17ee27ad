#include "test_round.h"

#include "core/gui/status.h"
#include "core/money.h"

namespace mech_test {

TestRoundSetup& setup() {
  static TestRoundSetup s;
  return s;
}

void TestRound::show() {
  enterRound({.channels = 12, .withPlayers = true});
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
  money.configure({.pace = 20, .moneyText = moneyText_});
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
  clock.start();
  tokens.openAtClockStart(true, true, true);
}

void TestRound::solve() {
  if (!clock.running()) return;
  clock.stop();
  clock.stopAlarm();
  app().audio().stop(4);
  tokens.closeAll();
  tokens.stopFlight();
  money.pay(setup().multiplier, [this] {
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
  timers.after(2000, [this] {
    end.drop(rounds::Banner::gameOver);
    timers.after(3000, [this] {
      end.eliminate();
      end.nextScene(
          {.outcome = rounds::Outcome::eliminated, .bannerMs = 0, .writeBackMs = 1000, .handOverMs = 1500});
    });
  });
}

core::Gamedata testGame() {
  core::Gamedata gd;
  gd.player1 = true;
  gd.player2 = gd.player3 = gd.player4 = false;
  gd.numberOfPlayers = 1;
  gd.startingPlayers = 1;
  gd.currentlyPlaying = 1;
  gd.difficultyLevel = 1;
  gd.level = 2;
  gd.hint = false;
  gd.firstGame.reset();
  gd.vol = 0.8;
  gd.lives[1] = 3;
  gd.Pass[1] = 2;
  gd.clue[1] = 2;
  gd.timeRewind[1] = 2;
  gd.perSec[1] = 10;
  gd.perSecBar[1] = 2;
  gd.score[1] = 0;
  return gd;
}

void prepare(testing_support::Harness& h, const core::Gamedata& gd) {
  auto& files = h.app().files();
  gd.save(files);
  core::Players().save(files);
  for (const char* f : {"anagramCluePath1.json", "anagramCluePath2.json", "anagramCluePath3.json"})
    files.copy(eng::Dir::resource, f, f);
}

}  // namespace mech_test

ENG_REGISTER_SCENE("mechanicsTestRound", mech_test::TestRound);
