/*
 * Runs a puzzle round from set-up to the change of scene. `show` reads the puzzle's values, builds
 * the display and wires the clock and token callbacks, which then drive the round together with
 * the calls a puzzle makes. A solve, a pass, time up and a puzzle's own loss each set `solved_`,
 * `ended_` or `timeUp_` before locking the controls, so `decided()` turns a second ending away.
 * All of them reach `roundOutcome` through timers, the losses by way of `lostRound`; it records
 * the result once and leaves saving and the scene change to `handOverNow`.
 */
#include "puzzles/frame.h"

#include <algorithm>

#include "core/gui/GUI.h"
#include "core/gui/status.h"
#include "puzzles/rules.h"
#include "rounds/mechanics/money.h"

namespace puzzles {
namespace {

constexpr int kLevelCompletedChannel = 2;
constexpr int kCountdownChannel = 3;
constexpr int kBeepChannel = 4;
constexpr int kFailChannel = 5;
constexpr int kRewindChannel = 6;
constexpr int kPassChannel = 7;
constexpr int kSuccessChannel = 8;

// The frame's sounds, loaded at entry so that none is decoded in the middle of play.
const char* const kFrameSounds[] = {"sounds/levelCompleted.ogg", "sounds/countdown.ogg", "sounds/negativebeep.ogg",
                                    "sounds/fail.ogg",           "sounds/rewind.ogg",    "sounds/pass.ogg",
                                    "sounds/success.ogg",        "sounds/chink.ogg",     "sounds/gameOver.ogg",
                                    "sounds/click.ogg"};

}  // namespace

void PuzzleRound::show() {
  enterRound({.channels = 0, .withPlayers = true, .physics = true});
  opts_ = puzzleOptions();
  // The frame itself plays on channels up to 8, so a smaller request is raised: 5 reserves 8,
  // while 10 reserves 10.
  app().audio().reserveChannels(std::max(opts_.channels, 8));
  for (const char* s : kFrameSounds) sfx(s);
  pyramid_ = roundPyramid(gd().multiDiff, gd().difficultyLevel);
  const bool bonus = bonusGame();

  // The board leaves the shared display loaded; a round entered any other way builds it.
  if (!core::GUI()) core::loadGUI().show();
  auto* gui = core::GUI();
  if (gui) {
    if (gui->backDrop) gui->backDrop->isVisible = true;
    if (gui->infoText) {
      gui->infoText->setText(opts_.info);
      gui->infoText->alpha = 1;
      gui->infoText->isVisible = true;
    }
  }

  // The puzzle's view first, then the frame's pieces above it.
  buildPuzzle();
  moneyText_ = view().text({.text = rounds::plainMoneyText(mine.score), .x = w() / 2 + 22, .y = 78, .w = 360,
                            .h = 100, .size = 52, .color = core::hudGreen, .name = "moneyText"});
  auto plates = core::namePlate(view(), pl());
  plates.setCovers(gd());
  if (!bonus) core::shovelCount(view(), gd(), pl());
  stars.build({.count = 10, .radius = 70});

  // The rate display and the button places.
  money.configure({.pace = 20, .moneyText = moneyText_, .format = rounds::plainMoneyText, .sumDisplay = false});
  money.showRate(true);
  if (gui) {
    if (gui->stoneWheel) gui->stoneWheel->isVisible = opts_.leftSlot == LeftSlot::stoneWheel;
    if (opts_.leftSlot == LeftSlot::resetButton) {
      if (gui->resetButton) gui->resetButton->isVisible = true;
      if (gui->resetButtonGreen) gui->resetButtonGreen->isVisible = false;
    }
  }
  if (opts_.leftSlot == LeftSlot::resetButton || opts_.greenResetAtEnd)
    atCleanUp([] {
      // The display is looked up again when the clean-up runs, so the test covers one that has
      // gone since set-up. The listeners are cleared because the button belongs to the shared
      // display, where a puzzle's handler could otherwise outlast its scene.
      if (auto* g = core::GUI()) {
        if (g->resetButton) {
          g->resetButton->clearTouchListeners();
          g->resetButton->isVisible = false;
        }
        if (g->resetButtonGreen) g->resetButtonGreen->isVisible = false;
      }
    });

  // Tokens: shown for the slot's counts, the clue tokens locked; none in a bonus game.
  core::StatusSteps status;
  status.money = false;
  if (bonus) status.tokens = {false, false, false, false};
  core::showTokens(gd(), slot(), status);
  clock.configure({.tick = opts_.tick,
                   .countdownChannel = kCountdownChannel,
                   .onStep = [this](int k) { clockStep(k); },
                   .onTimeUp = [this] { onTimeUp(); }});
  tokens.configure({.armClue = false,
                    .passChannel = kPassChannel,
                    .rewindChannel = kRewindChannel,
                    .timeCountsInStats = false,
                    .timeTurnBackMs = 2000,
                    .timeFadeMs = 2000,
                    .passOpenDuringExtraTime = false,
                    .clueUsable = false,
                    .onPass =
                        [this] {
                          // Set first so that `decided()` already holds: a clock step that reaches
                          // time up during the 2000 ms wait finds `ended_` and does nothing. A
                          // pass skips `lostRound`, so it costs no life.
                          ended_ = true;
                          gd().firstQ = true;
                          dropPenalties();
                          lockControls();
                          passed();
                          greenReset();
                          app().audio().fadeOut(core::kMusicChannel, 3000);
                          timers.after(2000, [this] { roundOutcome(false); });
                        },
                    .onExtraTime =
                        [this] {
                          rewinding_ = true;
                          // Penalty steps still queued are dropped, not postponed, so none of them
                          // eats into the time the token gives back.
                          dropPenalties();
                          setInput(false);
                        },
                    .onRestart =
                        [this] {
                          rewinding_ = false;
                          setInput(true);
                        },
                    .inPlay = [this] { return !decided(); }});
  if (gui && gui->cluesLocked) gui->cluesLocked->isVisible = true;
  if (bonus && gui && gui->timeLocked) gui->timeLocked->isVisible = true;
  end.buildBanners(false, pyramid_);

  // Music, the clock faces in the right button place, `GUI` behind the scene.
  playMusic(loadStream("sounds/ambience2.ogg"), vol);
  if (gui) {
    if (gui->stoneWheel2) gui->stoneWheel2->isVisible = false;
    gui->toBack();
  }
  installRoundHooks();

  // Without an intro the clock starts inside `show`, and `clockStarted` is called before `show`
  // returns; a puzzle must have everything that hook needs ready in `buildPuzzle`.
  if (opts_.intro <= 0) {
    startClock();
    return;
  }
  if (opts_.passDuringIntro) tokens.open(rounds::TokenKind::pass);
  if (opts_.frameEndsIntro) timers.after(opts_.intro, [this] { startClock(); });
}

std::vector<std::string> PuzzleRound::playMoves(bool win) {
  if (dimmed() || decided() || !inputOn() || !win) return {};
  return puzzleMoves();
}

void PuzzleRound::setInput(bool on) {
  // Only a real change reaches `inputChanged`. Repeated locking is therefore harmless, and a pass
  // during an intro, when the input was never on, gives the puzzle no call.
  if (inputOn_ == on) return;
  inputOn_ = on;
  inputChanged(on);
}

void PuzzleRound::startClock() {
  // A round decided meanwhile (a pass during an intro, a solve during a rewind) starts nothing.
  if (decided()) return;
  clock.start();
  tokens.openAtClockStart(true, false, true);
  setInput(true);
  // `startClock` may be called again to restart the dial, but the hook belongs to the first start
  // alone.
  if (!clockStartedOnce_) {
    clockStartedOnce_ = true;
    clockStarted();
  }
}

void PuzzleRound::lockControls() {
  tokens.closeAll();
  tokens.decide();
  setInput(false);
}

void PuzzleRound::dropPenalties() {
  // Handles of penalties that have run their course stay in the list until this point, so finished
  // ones are cancelled along with pending ones.
  for (auto& t : penalties_) t.cancel();
  penalties_.clear();
}

void PuzzleRound::clockSteps(int n, double everyMs) {
  // Penalties asked for during an intro or after the end are ignored. Calls add up: two running
  // penalties step the clock side by side. Each step tests again, since the one before it may have
  // brought time up.
  if (n <= 0 || decided() || !clock.running()) return;
  penalties_.push_back(timers.every(everyMs, n, [this](int) {
    if (!decided() && clock.running()) clock.extraStep();
  }));
}

void PuzzleRound::greenReset() {
  if (!opts_.greenResetAtEnd) return;
  if (auto* gui = core::GUI()) {
    if (gui->resetButton) gui->resetButton->isVisible = false;
    if (gui->resetButtonGreen) gui->resetButtonGreen->isVisible = true;
  }
}

void PuzzleRound::puzzleSolved() {
  if (decided()) return;
  // The steps left are read before the clock is stopped. `settling_` is not part of `decided()`,
  // so a solve after `settle` still gets through.
  end.addStat(10, clock.stepsLeft());
  solved_ = true;
  clock.stop();
  // A solve while an extra-time token turns the clock back ends the run-back: the dial stands
  // where it is, the payout counts from there, and nothing restarts the clock afterwards.
  clock.cancelRunBack();
  rewinding_ = false;
  dropPenalties();
  app().audio().stop(kCountdownChannel);
  lockControls();
  tutorial.remove();
  playOn("sounds/success.ogg", kSuccessChannel);
  app().audio().fadeOut(core::kMusicChannel, 3000);
  stars.throwFrom(w() / 2, h() / 2);
  money.pay(opts_.moneyFactor);
  // The wait leaves room for the payout: a full dial of 60 steps at 20 ms each takes 1200 ms, well
  // before the outcome and the write-back.
  timers.after(3000, [this] { roundOutcome(true); });
}

void PuzzleRound::settle() {
  if (decided() || settling_) return;
  // This flag holds off `onTimeUp` only. `decided()` stays false, which is what lets
  // `puzzleSolved` or `endAsTimeUp` finish the round later.
  settling_ = true;
  dropPenalties();
  lockControls();
}

void PuzzleRound::onTimeUp() {
  if (solved_ || ended_ || timeUp_ || settling_) return;
  timeUp_ = true;
  dropPenalties();
  lockControls();
  timeIsUp();
  app().audio().fadeOut(core::kMusicChannel, 3000);
  playOn("sounds/negativebeep.ogg", kBeepChannel);
  // A bonus game costs no life: the round is simply lost.
  if (bonusGame()) {
    timers.after(1000, [this] { lostRound(); });
    return;
  }
  mine.lives = rounds::livesAfterLoss(mine.lives);
  // Zero lives still leaves the player in the game; only a value below zero brings the banner and,
  // through `lostRound`, the elimination.
  if (mine.lives < 0) {
    playAnywhere("sounds/gameOver.ogg");
    playOn("sounds/fail.ogg", kFailChannel);
    timers.after(2000, [this] { gameOverBanner(); });
  } else {
    timers.after(opts_.timeUpWaitMs, [this] { lostRound(); });
  }
}

void PuzzleRound::endAsTimeUp() {
  if (decided()) return;
  // Must be cleared before the call below, or `onTimeUp` would return at its first test and the
  // round would never end.
  settling_ = false;
  clock.stop();
  app().audio().stop(kCountdownChannel);
  onTimeUp();
}

void PuzzleRound::ownLoss(double delayMs) {
  if (decided()) return;
  // `ended_` is used here, not `timeUp_`, and neither `timeIsUp` nor the game-over banner follows.
  // When the lives have run out, `lostRound` goes straight to the elimination.
  ended_ = true;
  clock.stop();
  dropPenalties();
  app().audio().stop(kCountdownChannel);
  lockControls();
  if (!bonusGame()) mine.lives = rounds::livesAfterLoss(mine.lives);
  timers.after(delayMs, [this] { lostRound(); });
}

void PuzzleRound::gameOverBanner() {
  lockControls();
  // Tells `lostRound` that the controls are already locked.
  bannerShown_ = true;
  if (gd().startingPlayers == 1) gd().GameOver = true;
  if (auto b = end.banner(rounds::Banner::gameOver)) b->isVisible = true;
  end.drop(rounds::Banner::gameOver);
  // `levelComplete` is left to the elimination, which knows whether the turn has gone round.
  saveGame();
  timers.after(3000, [this] { lostRound(); });
}

// Shared end of time up and `ownLoss`. The life has been taken by the caller, so this only shows
// the loss and chooses between going on and elimination.
void PuzzleRound::lostRound() {
  ended_ = true;
  if (!bannerShown_) lockControls();
  gd().firstQ = true;
  tokens.closeAll();
  greenReset();
  roundLost();
  if (bonusGame() || mine.lives >= 0) {
    // The heart to fade is the one just above the lives left: with 2 left it is number 3. With 5
    // left the index would be 6, beyond the limit, so no heart fades.
    if (!bonusGame())
      if (auto* gui = core::GUI(); gui && mine.lives + 1 <= 5)
        if (auto heart = gui->livesHeart[mine.lives + 1]) tweens.to(heart, {.time = 2000, .alpha = 0});
    gd().levelComplete = false;
    timers.after(2000, [this] { roundOutcome(false); });
    return;
  }
  // The slot's lives have run out: it leaves the game. The round's values stay with it.
  gd().currentlyPlaying = slot();
  end.eliminate();
  app().audio().fadeOut(core::kMusicChannel, 3000);
  timers.after(1000, [this] { roundOutcome(false); });
}

void PuzzleRound::roundOutcome(bool solvedRound) {
  // Several timers can lead here; the latch keeps the statistics and the hand-over from running
  // twice.
  if (outcome_) return;
  outcome_ = true;
  end.addStat(7, 1);
  if (solvedRound) {
    end.addStat(9, opts_.par);
    end.addStat(8, 1);
    solvedOutcome();
    playOn("sounds/levelCompleted.ogg", kLevelCompletedChannel);
    gd().addShovel = true;
    gd().levelComplete = true;
    gd().firstQ = false;
    end.drop(rounds::Banner::levelUp);
    if (shopAfterPuzzleLevel(pyramid_, gd().level)) gd().GBS = true;
    timers.after(4000, [this] { handOverNow(); });
    return;
  }
  gd().addShovel = false;
  gd().Pass[slot()] = mine.Pass;
  // Counts only rounds that were passed or lost; a solve has returned above.
  gd().puzzleCounter += 1;
  timers.after(1000, [this] { handOverNow(); });
}

void PuzzleRound::handOverNow() {
  // Eliminations may have emptied the game. The flags are set before the write-back and before
  // `nextSceneName`, which chooses the scene from these same values.
  if (gd().numberOfPlayers <= 0) {
    gd().GameOver = true;
    gd().levelComplete = false;
  }
  end.writeBack();
  saveGame();
  savePlayerTable();
  goTo(rounds::nextSceneName(gd()), 0);
}

}  // namespace puzzles
