// `fruitMachine`: the slot machine of the first VEGAS shop. Three reels, one win line; three of a
// kind pays cash, a life or a pass, and three icons are the jackpot. A spin that wins nothing may
// bring holds, nudges, a skill stop or a stop a win. A game started by one player pays $1,000 a
// spin until the player leaves or cannot pay for another; a game started by several players gets
// 20 free spins. The game ends back in the shop with the slot's money, lives and passes saved.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/gui/GUI.h"
#include "core/gui/status.h"
#include "core/jackpot.h"
#include "core/tokens.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "rounds/mechanics/round.h"
#include "shop/fruitMachine/rules.h"

namespace {

using namespace shop::fruit;
using eng::Ease;
using eng::Phase;

constexpr eng::Color kMessageColour{0, 0.38f, 0.38f, 1};
constexpr eng::Color kMoneyColour{0, 0.35f, 0.4f, 1};
constexpr eng::Color kLampRed{0.79f, 0.21f, 0.22f, 1};
constexpr eng::Color kClearZone{0.9f, 0.9f, 0.9f, 1};
// At 0.01 the touch zones are practically invisible. The stop-a-win lamps are the same rectangles,
// filled red at 0.41.
constexpr double kZoneAlpha = 0.01, kLampAlpha = 0.41;
// A spinning reel makes three legs, so it lands 3000 ms after it starts. kDip is how far a held,
// nudged or stopped reel overshoots before it settles back.
constexpr double kLegMs = 1000, kDip = 30;
// The spins a scripted player takes before leaving.
constexpr int kScriptedSpins = 5;

// How the reels came to rest before an evaluation.
enum class Run { spin, nudge, skill, stopAWin };

// A spin runs from touchStart() through spin() and runReel() to rested(), which calls evaluate()
// and then afterSpin(). A stop a win takes the same way back, while nudges and the skill stop call
// evaluate() directly and so get none of afterSpin()'s work. Most steps run in timer or tween
// callbacks, so the flags below, not the call order, decide what a touch may do.
class FruitMachine : public rounds::RoundScene {
 public:
  void show() override;
  // Scripted play: towards a win, up to five spins (playing every feature they bring) and then
  // the leave sign, or the sign as soon as a line has paid cash; towards a loss, the sign at once.
  std::vector<std::string> playMoves(bool win) override;

 private:
  core::GUIGroup& gui() { return *core::GUI(); }
  eng::Ref<eng::Image> reel(int r) { return r == 1 ? gui().reel1 : r == 2 ? gui().reel2 : gui().reel3; }
  double reelX(int r) { return w() / 2 + (r == 1 ? -222 : r == 2 ? -60 : 100); }
  double lineY(int stop) { return h() / 2 + offsetOf(stop); }
  // Reels are numbered 1 to 3 everywhere in this class; only the arrays count from 0.
  size_t at(int r) const { return static_cast<size_t>(r - 1); }
  int random(int lo, int hi) { return app().random(lo, hi); }

  void build();
  void setMessage(const std::string& text);
  void showMoney();
  void countMoney(core::Money step, int steps, bool chink);
  void saveSlot();
  void armStartLater();
  void showStart(bool visible);

  bool touchStart(const eng::TouchEvent& e);
  void spin();
  void runReel(int r, int target, double delay, bool evaluates, Run run);
  void rested(Run run);

  void evaluate(Run run);
  void afterSpin();
  void pay(Symbol s);
  void flyToken(const eng::Ref<eng::Image>& token);
  void throwShower(Symbol s);
  void drawFeatures();

  void offerHolds();
  void endHoldOffer();
  void hold(int r);
  void releaseHolds(bool sound);
  void setHoldLook(int r, int look);  // 0 plain, 1 lit, 2 held
  void rollCancelHold(bool down);

  void touchReel(int r);
  void startNudges(int n);
  void nudge(int r);
  void endNudges();

  void offerSkillStop();
  void skillStep();
  void skillStop();

  void offerStopAWin();
  void lightLamp(int r);
  void stopAWin();
  void clearZones();

  void leave();
  void lowMoney();
  void endGame(bool bySign);
  void nextScene();

  bool paid_ = true;
  // During a spin a reel's entry changes only when it lands; during a nudge or a skill step it
  // already holds the stop being moved to.
  Stops stops_{};
  // A busy reel ignores touches. evaluate() frees all three, and a hold frees its own reel once
  // its bounce ends.
  std::array<bool, 3> held_{}, busy_{};
  // holdTurnSpin_ remembers that the running spin began under an open offer. winningSpinDue_ stays
  // set until a last hold turn really changes a reel.
  bool holdOffer_ = false, holdTurnSpin_ = false, winningSpinDue_ = false;
  int holdTurns_ = 0;
  int nudges_ = 0;
  int nudgesMoving_ = 0;  // nudges touched whose reel has not dipped yet (not yet counted off)
  // lampsArmed_ and skillRun_ redirect the START zone to their own feature; nudging_ redirects the
  // reel zones.
  bool nudging_ = false, skillOffered_ = false, skillRun_ = false, lampsArmed_ = false;
  // The cooldown is set when a stop a win lands and is used up by the next feature draw.
  // featureRunning_ keeps a feature's own evaluation from drawing another feature.
  bool stopAWinCooldown_ = false, featureRunning_ = false;
  bool startArmed_ = false, leaveArmed_ = false, gameOver_ = false;
  // Starts one too high because show() takes one off before the counter is first shown, which
  // leaves exactly kFreeSpins to play.
  int freeSpins_ = kFreeSpins + 1;
  int spinsTaken_ = 0, lastLamp_ = 0, chosenReel_ = 3;
  bool cashPaid_ = false;
  // Counts up with every line that pays, so that a late "START" never overwrites a new spin.
  int payCount_ = 0;
  // The figure on display, which trails mine.score while countMoney() runs. It is set from the
  // score once, in show(), and afterwards only moves by steps.
  core::Money shown_ = 0;

  // These take the reel touches and, during a stop a win, serve as the three lamps.
  std::array<eng::Ref<eng::Rect>, 3> zones_;
  std::array<std::array<eng::Ref<eng::Image>, 3>, 3> holdLooks_;  // [reel][plain, lit, held]
  std::array<eng::Ref<eng::Image>, 9> rollFrames_;
  eng::Ref<eng::Image> cancelHold_, leaveSign_, leaveSignLit_, waitSign_, modeLabel_, counterBox_;
  eng::Ref<eng::Rect> startZone_;
  // counter_ and counterBox_ exist only in a free-spin game, so they may be used only when paid_
  // is false.
  eng::Ref<eng::Text> message_, money_, counter_;
  eng::Ref<eng::Circle> lamp_;
  std::vector<std::unique_ptr<rounds::WinStars>> showers_;  // by symbol, pass .. icon
  eng::TimerHandle lampCycle_, lampBlink_, skillTimer_, showerEnd_;
  // Kept so that the skill stop can cancel a reel's move before giving it a new one.
  std::array<eng::TweenHandle, 3> reelMoves_;
  // Weak, because the celebration can be unloaded while this scene runs; each use locks it first.
  std::weak_ptr<core::jackpot> celebration_;
};

// Sounds play on fixed channels: 4 and 5 for a win, 7 to 9 for reels landing, 10 to 12 for reels
// spinning, 13 for START, 14 to 16 for releases, 17 to 19 for holds and nudges, 20 for the skill
// stop and 21 for the jackpot. That highest number is the count asked for below.
void FruitMachine::show() {
  // Entry steps 1 and 2: the world for the showers and the jackpot, the tables, 21 channels.
  enterRound({.channels = 21, .physics = true, .clearLevelComplete = false});
  if (!core::GUI()) core::loadGUI().show();
  paid_ = gamedata.startingPlayers == 1;
  for (const char* s : {"sounds/success.ogg", "sounds/applause.ogg", "sounds/reel1.ogg", "sounds/reel2.ogg",
                        "sounds/reel3.ogg", "sounds/reelSpin.ogg", "sounds/start.ogg", "sounds/hold.ogg",
                        "sounds/jackpot.ogg", "sounds/feature.ogg", "sounds/chink.ogg"})
    sfx(s);
  auto music = loadStream("sounds/happychappy.ogg");

  // Step 3: the name plates and the shovels.
  core::namePlate(view(), pl()).setCovers(gamedata);
  core::shovelCount(view(), gamedata, pl());

  // Step 4: the shared display behind the machine, each reel at a stop of its own.
  auto& g = gui();
  g.toBack();
  g.infoText->setText("GOOD LUCK");
  g.infoText->isVisible = true;
  // Nothing evaluates this entry line: three of a kind here pays nothing, since evaluation follows
  // only a spin, a nudge or a skill stop.
  for (int r = 1; r <= 3; ++r) {
    stops_[at(r)] = random(kEntryLow, kEntryHigh);
    if (auto pic = reel(r)) {
      pic->x = reelX(r);
      pic->y = lineY(stops_[at(r)]);
      pic->isVisible = true;
    }
  }
  if (g.slotBackground) g.slotBackground->isVisible = true;

  // Step 5: the machine's own pieces.
  build();
  // The reels and their background belong to the shared display, not to this scene, so they must
  // be hidden by hand. The display is fetched again and tested, as it may be gone by then.
  atCleanUp([this] {
    if (auto j = celebration_.lock()) j->settle();
    core::jackpot::unload();
    for (auto& s : showers_) s->settle();
    if (auto* gp = core::GUI())
      for (auto pic : {gp->reel1, gp->reel2, gp->reel3, gp->slotBackground, gp->cluesLocked, gp->timeLocked})
        if (pic) pic->isVisible = false;
  });

  // Steps 6 and 7: the music and the flickering lamp.
  playMusic(music, vol);
  // One tick in five flashes the lamp for 100 ms, so on average it flashes once in five seconds.
  timers.every(1000, 0, [this](int) {
    if (random(1, 5) != 1) return;
    lamp_->isVisible = true;
    timers.after(100, [this] { lamp_->isVisible = false; });
  });

  // Step 8: the free spins.
  if (!paid_) {
    --freeSpins_;
    counter_->setText(std::to_string(freeSpins_));
  }

  // Step 9: the touch handlers.
  for (int r = 1; r <= 3; ++r)
    zones_[at(r)]->onTouch([this, r](const eng::TouchEvent& e) {
      if (e.phase == Phase::ended) touchReel(r);
      return true;
    });
  // Every phase of the touch gets here, but releaseHolds() skips reels that are not held, so only
  // the first one has an effect.
  cancelHold_->onTouch([this](const eng::TouchEvent&) {
    releaseHolds(true);
    return true;
  });
  leaveArmed_ = true;
  leaveSign_->onTouch([this](const eng::TouchEvent&) {
    if (leaveArmed_) leave();
    return true;
  });
  startZone_->onTouch([this](const eng::TouchEvent& e) { return touchStart(e); });

  // Step 10: the shared display's pieces, the money and the tokens.
  g.showFullClock();
  g.clocks[1]->isVisible = false;
  g.stoneWheel2->isVisible = true;
  for (auto pic : {g.cluesLocked, g.timeLocked})
    if (pic) pic->isVisible = true;
  core::StatusSteps steps;
  steps.money = false;
  core::showTokens(gamedata, slot(), steps);
  shown_ = mine.score;
  showMoney();
  if (paid_) playFree(sfx("sounds/chink.ogg"), vol + 0.4);

  // Step 11: START. A paid game that cannot pay for its first spin is over before it starts.
  setMessage("START");
  // START is left unarmed on this path, and lowMoney() replaces the message with the end text.
  if (!canSpin(paid_, mine.score)) {
    lowMoney();
    return;
  }
  armStartLater();
}

void FruitMachine::build() {
  const double cx = w() / 2, cy = h() / 2;
  auto& v = view();
  for (int r = 1; r <= 3; ++r) {
    zones_[at(r)] = v.rect({.w = 129, .h = 202, .x = r == 2 ? cx - 62 : reelX(r), .y = cy + 64, .alpha = kZoneAlpha,
                            .fill = kClearZone, .name = "reelZone" + std::to_string(r)});
    // The three looks lie on the same spot and setHoldLook() shows one of them at a time.
    const char* looks[3] = {"images/holdButton.png", "images/holdButtonLit.png", "images/heldButton.png"};
    for (int k = 0; k < 3; ++k)
      holdLooks_[at(r)][static_cast<size_t>(k)] =
          v.image(looks[k], {.w = 106, .h = 27, .x = reelX(r), .y = cy - 60, .visible = k == 0,
                             .name = "hold" + std::to_string(r) + (k == 0 ? "Plain" : k == 1 ? "Lit" : "Held")});
  }
  startZone_ = v.rect({.w = 430, .h = 96, .x = cx - 62, .y = cy + 266, .alpha = kZoneAlpha, .name = "startButton"});
  // On screens at least 1.85 times as wide as high the message sits 20 units nearer the middle:
  // 1200 by 640 gives 1.875 and so cy + 250.
  const double messageY = w() / h() >= 1.85 ? cy + 250 : cy + 270;
  message_ = v.text({.text = " ", .x = cx - 50, .y = messageY, .w = 550, .h = 70, .size = 52, .color = kMessageColour,
                     .name = "fruitMessage"});
  cancelHold_ = v.image("images/cancelholdbutton.png",
                        {.w = 250, .h = 76, .x = cx - 55, .y = cy - 116, .visible = false, .name = "cancelHold"});
  const double rollH[9] = {11, 20, 26, 31, 36, 45, 55, 63, 70};
  // All frames share one anchored corner, so their growing heights unroll from a fixed edge. At
  // 250 wide from cx + 70 their centre is cx - 55, the same as the button that replaces them.
  for (int k = 0; k < 9; ++k)
    rollFrames_[static_cast<size_t>(k)] =
        v.image("images/cancelhold" + std::to_string(k + 1) + ".png",
                {.w = 250, .h = rollH[k], .x = cx + 70, .y = cy - 80, .anchorX = 1, .anchorY = 1, .visible = false,
                 .name = "cancelHoldRoll"});
  // The three signs share one place. The wait sign is not hidden during play, so it is what
  // remains when pay() hides the leave sign.
  waitSign_ = v.image("images/waitButton.png", {.w = 132, .h = 132, .x = 93, .y = h() - 97, .name = "waitSign"});
  leaveSign_ = v.image("images/shopSign.png", {.w = 128, .h = 128, .x = 93, .y = h() - 97, .name = "leaveSign"});
  leaveSignLit_ = v.image("images/shopSignLit.png",
                          {.w = 128, .h = 128, .x = 93, .y = h() - 97, .visible = false, .name = "leaveSignLit"});
  money_ = v.text({.text = " ", .x = cx + 22, .y = 78, .w = 360, .h = 100, .size = 52, .color = kMoneyColour,
                   .name = "fruitMoney"});
  if (paid_) {
    modeLabel_ = v.image("images/perSpinGraphic.png", {.w = 259, .h = 32, .x = cx, .y = 116, .name = "modeLabel"});
  } else {
    modeLabel_ = v.image("images/freePlayGraphic.png", {.w = 238, .h = 29, .x = cx, .y = 116, .name = "modeLabel"});
    counterBox_ = v.image("images/counterBox.png", {.w = 91, .h = 73, .x = cx + 534, .y = cy - 120, .name = "counterBox"});
    counter_ = v.text({.text = " ", .x = cx + 536, .y = cy - 100, .w = 100, .h = 100, .size = 48, .color = kMoneyColour,
                       .name = "spinCounter"});
  }
  lamp_ = v.circle({.x = cx - 442, .y = cy - 4, .visible = false, .fill = {0.1f, 0.1f, 0.1f, 1}, .radius = 18,
                    .name = "machineLamp"});
  struct Pic { const char* path; double pw, ph; };
  // The order must follow the Symbol values from 1 up, because throwShower() finds a shower by
  // value minus one.
  const Pic pics[5] = {{"images/fruitPass.png", 140, 136}, {"images/fruitHeart.png", 140, 135},
                       {"images/fruitCherries.png", 140, 140}, {"images/star.png", 140, 140},
                       {"images/fruitIcon.png", 140, 140}};
  for (const auto& p : pics) {
    auto shower = std::make_unique<rounds::WinStars>(*this);
    shower->build({.radius = 35, .picture = p.path, .w = p.pw, .h = p.ph, .name = "fruitShower"});
    shower->settle();
    showers_.push_back(std::move(shower));
  }
}

// After the end any text turns into GAME OVER, so late timers and tweens need no check of their
// own.
void FruitMachine::setMessage(const std::string& text) { message_->setText(gameOver_ ? "GAME OVER" : text); }

void FruitMachine::showMoney() { money_->setText(rounds::plainMoneyText(shown_)); }

// The money figure moves by `step` `steps` times, 10 ms apart; the slot's money already holds
// the result, so a count cut short by the hand-over loses nothing.
void FruitMachine::countMoney(core::Money step, int steps, bool chink) {
  // Each tick adds a step instead of heading for a target, so overlapping counts, such as a spin's
  // cost and a prize, still add up. `step` times `steps` must equal the change made to mine.score,
  // or the display stays wrong for the rest of the game. `steps` must be above 0, the value the
  // endless timers pass.
  timers.every(10, steps, [this, step, chink](int) {
    shown_ += step;
    showMoney();
    if (chink) playFree(sfx("sounds/chink.ogg"), vol + 0.4);
  });
}

// The slot's money, lives and passes saved as they stand, with every spin paid and every prize.
void FruitMachine::saveSlot() {
  gamedata.score[slot()] = mine.score;
  gamedata.lives[slot()] = mine.lives;
  gamedata.Pass[slot()] = mine.Pass;
  saveGame();
}

void FruitMachine::armStartLater() {
  // gameOver_ is tested when the timer fires, since the game can end within the half second.
  timers.after(500, [this] {
    if (!gameOver_) startArmed_ = true;
  });
}

void FruitMachine::showStart(bool visible) { startZone_->isVisible = visible && !gameOver_; }

bool FruitMachine::touchStart(const eng::TouchEvent& e) {
  if (gameOver_) return true;
  // One zone serves three purposes, and a running feature comes first, so its touch cannot also
  // start a spin. The lamps stop on the press, the skill stop on the release.
  if (lampsArmed_) {
    if (e.phase == Phase::began) stopAWin();
  } else if (skillRun_) {
    if (e.phase == Phase::ended) skillStop();
  } else if (startArmed_ && e.phase == Phase::began) {
    spin();
  }
  return true;
}

// ---- Spins ----

void FruitMachine::spin() {
  // Checked before anything changes, so a refused spin costs nothing and leaves START armed.
  if (!canSpin(paid_, mine.score)) return;
  // Disarmed at once, so a second press cannot pay for another spin while the reels turn.
  // afterSpin() arms it again.
  startArmed_ = false;
  ++spinsTaken_;
  if (!paid_) {
    --freeSpins_;
    counter_->setText(std::to_string(freeSpins_));
  } else {
    // The cost is taken and saved before a reel moves; the figure on screen catches up afterwards.
    mine.score -= kSpinCost;
    saveSlot();
    countMoney(-kSpinCost / kCostSteps, kCostSteps, true);
  }
  play(sfx("sounds/start.ogg"), 13, vol);
  setMessage("SPINNING");
  busy_ = {true, true, true};
  // With all three held no reel would turn, nothing would be evaluated and START would stay
  // unarmed. Such a spin therefore turns all of them.
  if (held_[0] && held_[1] && held_[2]) releaseHolds(false);

  // A copy, so that held reels keep their present stops in the line that winningSpinChange() looks
  // at.
  Stops next = stops_;
  std::array<bool, 3> spinning{};
  for (int r = 1; r <= 3; ++r) {
    if (held_[at(r)]) continue;
    spinning[at(r)] = true;
    setHoldLook(r, 0);
    next[at(r)] = random(kSpinLow, kSpinHigh);
  }
  // Noted now, so that an offer drawn when this spin lands does not lose a turn to it.
  holdTurnSpin_ = holdOffer_;
  // A due winning spin waits for the last hold turn. If no change comes back the flag stays set
  // for a later offer. The message appears only when a single reel spins, that is with two held.
  if (holdOffer_ && winningSpinDue_ && holdTurns_ == 1) {
    if (auto change = winningSpinChange(held_, next)) {
      next[at(change->first)] = change->second;
      winningSpinDue_ = false;
      if (spinning[0] + spinning[1] + spinning[2] == 1) setMessage("WINNING SPIN !");
    }
  }
  if (holdOffer_) rollCancelHold(false);
  // One reel carries the evaluation, so the line is read once. With all three spinning, the reels
  // start after 100, 600 and 1100 ms and land at about 3100, 3600 and 4100 ms.
  const int last = evaluatingReel(spinning);
  for (int r = 1; r <= 3; ++r)
    if (spinning[at(r)]) runReel(r, next[at(r)], 100 + 500.0 * (r - 1), r == last, Run::spin);
}

// The three legs: to stop 1, round from 24 to 1 again, and from 24 to the new stop with a bounce.
// The jumps to 24 are unseen: stops 1 and 24 show the same picture.
void FruitMachine::runReel(int r, int target, double delay, bool evaluates, Run run) {
  timers.after(delay, [this, r, target, evaluates, run] {
    auto pic = reel(r);
    if (!pic) return;
    // Spinning and landing use a separate channel for each reel, so reels that overlap do not cut
    // one another off.
    play(sfx("sounds/reelSpin.ogg"), 9 + r, vol);
    reelMoves_[at(r)] = tweens.to(pic, {.time = kLegMs, .y = lineY(1), .ease = Ease::linear}, [=, this] {
      pic->y = lineY(kStops);
      reelMoves_[at(r)] = tweens.to(pic, {.time = kLegMs, .y = lineY(1), .ease = Ease::linear}, [=, this] {
        pic->y = lineY(kStops);
        reelMoves_[at(r)] = tweens.to(pic, {.time = kLegMs, .y = lineY(target), .ease = Ease::outBack}, [=, this] {
          // Stored before rested() runs, because evaluate() reads the line from stops_ and not
          // from the pictures.
          stops_[at(r)] = target;
          play(sfx("sounds/reel" + std::to_string(r) + ".ogg"), 6 + r, vol);
          if (evaluates) rested(run);
        });
      });
    });
  });
}

void FruitMachine::rested(Run run) {
  // The order matters: afterSpin() reads the hold and skill flags that evaluate() may just have
  // set or cleared.
  evaluate(run);
  afterSpin();
}

void FruitMachine::afterSpin() {
  // An offer of 2 turns goes to 1 after its first spin and is made again, then to 0 after the
  // second and is closed below. A win closes it early, because pay() sets the turns to 0.
  if (holdTurnSpin_) {
    holdTurnSpin_ = false;
    releaseHolds(false);
    if (holdTurns_ > 0) --holdTurns_;
    if (holdOffer_ && holdTurns_ > 0 && !gameOver_) offerHolds();
  }
  if (holdOffer_ && holdTurns_ == 0) endHoldOffer();
  // A skill stop arms START itself when it is over. For nudges START is armed here while its zone
  // is hidden, so endNudges() only has to show the zone.
  if (!skillOffered_) armStartLater();
}

// ---- The line ----

void FruitMachine::evaluate(Run run) {
  // Read before the branches below clear the flag, since the rest of the method still asks which
  // kind of evaluation this is.
  const bool featureWasRunning = featureRunning_;
  if (run == Run::stopAWin) {
    // The blink goes first, as it also sets a zone's visibility, which clearZones() is about to
    // restore.
    lampBlink_.cancel();
    clearZones();
    releaseHolds(false);
    featureRunning_ = false;
    stopAWinCooldown_ = true;
  }
  // While nudges are left START stays hidden, so a new spin cannot begin in the middle of them.
  if (nudges_ == 0) showStart(true);
  busy_ = {false, false, false};

  const auto line = threeOfAKind(stops_);
  const bool cash = line && paysCash(*line);
  // Paid before the money check, so a cash prize already counts when the game decides whether the
  // player can go on.
  if (line) pay(*line);

  if (!gameOver_) {
    // A free game ends on the evaluation that finds no spins left. Ending here also keeps
    // drawFeatures() below from opening a feature in a finished game.
    if (!paid_ && freeSpins_ <= 0) leave();
    else if (outOfMoney(paid_, mine.score, cash)) lowMoney();
  }

  if (run == Run::skill) {
    skillOffered_ = false;
    featureRunning_ = false;
    if (!line && !gameOver_) {
      showStart(true);
      armStartLater();
    }
  }
  // Only the last nudge closes the feature. nudging_ is tested too, so a second reel settling
  // later does not close it again.
  if (run == Run::nudge && !line && nudges_ == 0 && nudging_) endNudges();

  if (!line) {
    // A nudge or a skill stop that wins nothing ends its feature without drawing another.
    if (!gameOver_ && run != Run::nudge && run != Run::skill && !featureWasRunning) drawFeatures();
    return;
  }
  // The timer in pay() and the tween in flyToken() compare the message with exactly this text
  // before they put START back.
  setMessage("WIN !!!!");
  showStart(true);
  // Nudges and the skill stop must arm START here; a stop a win is left out because afterSpin()
  // does it.
  if (featureWasRunning && run != Run::stopAWin) {
    skillOffered_ = false;
    featureRunning_ = false;
    if (!gameOver_) armStartLater();
  }
}

void FruitMachine::pay(Symbol s) {
  const Prize prize = prizeOf(s);
  // The number is captured by the delayed message change, which does nothing if another line has
  // paid since.
  const int payNumber = ++payCount_;
  play(sfx("sounds/success.ogg"), 4, vol);
  // A win closes whatever was open: holds, remaining hold turns and nudges. featureRunning_ is
  // left to evaluate(), which still needs it.
  releaseHolds(false);
  holdTurns_ = 0;
  nudges_ = 0;
  nudging_ = false;
  startArmed_ = false;
  throwShower(s);
  if (prize.cash > 0) {
    cashPaid_ = true;
    // The score has the whole prize at once; only the displayed figure climbs in steps.
    mine.score += prize.cash;
    countMoney(kPayStep, prize.steps, paid_);
    timers.after(3000, [this, payNumber] {
      if (payNumber == payCount_ && message_->text() == "WIN !!!!") setMessage("START");
    });
  } else {
    // The reference points at the field in `mine`, so one path serves both prizes. The token to
    // fly is looked up after awardToken(), by the count as it then stands.
    int& count = prize.life ? mine.lives : mine.Pass;
    core::awardToken(count, prize.life ? core::Token::life : core::Token::pass);
    auto& tokens = prize.life ? gui().livesHeart : gui().passToken;
    flyToken(tokens[count]);
  }
  if (prize.jackpot) {
    auto& j = core::jackpot::load();
    celebration_ = j.weak_from_this();
    j.jackpotText->x = w() / 2;
    j.jackpotText->y = h() / 2;
    j.showJackpot();
    gamedata.trophy = true;
    pl().trophies[slot()][6] += 1;
    play(sfx("sounds/jackpot.ogg"), 21, 1);
    play(sfx("sounds/applause.ogg"), 5, 1);
    // The sign stays away during the celebration and comes back with the timer that throwShower()
    // has just set, if the game is still on.
    leaveSign_->isVisible = false;
    savePlayerTable();
  }
  // The prize goes into the save with the money, lives and passes it changed (and the trophy).
  saveSlot();
}

void FruitMachine::flyToken(const eng::Ref<eng::Image>& token) {
  if (!token) return;
  // The resting place is read before the token moves, as the flight has to end there. The start is
  // a screen point, turned into the parent's own coordinates when there is a parent.
  const double x = token->x, y = token->y;
  const auto from = token->parent() ? token->parent()->contentToLocal({w() / 2, 0.4 * h()}) : eng::Vec2{w() / 2, 0.4 * h()};
  token->x = from.x;
  token->y = from.y;
  token->alpha = 0;
  token->isVisible = true;
  const int payNumber = payCount_;
  tweens.to(token, {.time = 2000, .x = x, .y = y, .alpha = 1}, [this, payNumber] {
    if (payNumber == payCount_ && message_->text() == "WIN !!!!") setMessage("START");
  });
}

void FruitMachine::throwShower(Symbol s) {
  // Symbol values start at 1, so the symbol with value 1 uses showers_[0].
  auto& shower = *showers_[static_cast<size_t>(static_cast<int>(s) - 1)];
  // Without this, the timer of an earlier win would settle the new shower before its 3 seconds are
  // up.
  showerEnd_.cancel();
  for (auto& other : showers_) other->settle();
  shower.throwFrom(w() / 2 - 60, h() / 2);
  showerEnd_ = timers.after(3000, [this] {
    for (auto& other : showers_) other->settle();
    core::jackpot::unload();
    if (!gameOver_) leaveSign_->isVisible = true;
  });
}

// ---- Features ----

void FruitMachine::drawFeatures() {
  if (!nudging_) setMessage("START");
  const FeatureDraw f = drawFeature({.stops = stops_,
                                     .money = mine.score,
                                     .paidSpins = paid_,
                                     .holdOfferOpen = holdOffer_,
                                     .afterStopAWin = stopAWinCooldown_},
                                    [this](int lo, int hi) { return random(lo, hi); });
  // Cleared after one draw, so a stop a win influences only the next draw of features.
  stopAWinCooldown_ = false;
  switch (f.feature) {
    case Feature::nudges: startNudges(f.nudges); break;
    case Feature::stopAWin: offerStopAWin(); break;
    case Feature::skillStop: offerSkillStop(); break;
    case Feature::holds:
      // Must be set before offerHolds(), because the hold looks and the cancel button depend on
      // holdOffer_.
      holdOffer_ = true;
      holdTurns_ = f.holdTurns;
      if (f.winningSpin) winningSpinDue_ = true;
      offerHolds();
      break;
    case Feature::none: break;
  }
}

void FruitMachine::offerHolds() {
  playFree(sfx("sounds/feature.ogg"), vol);
  setMessage("HOLD or START");
  rollCancelHold(true);
  // START stays hidden for a second, so a hurried press does not use up the hold turn before a
  // reel can be held.
  showStart(false);
  timers.after(1000, [this] { showStart(true); });
  releaseHolds(false);
  for (int r = 1; r <= 3; ++r) setHoldLook(r, 1);
}

void FruitMachine::endHoldOffer() {
  holdOffer_ = false;
  holdTurns_ = 0;
  held_ = {false, false, false};
  for (int r = 1; r <= 3; ++r) setHoldLook(r, 0);
  cancelHold_->isVisible = false;
}

void FruitMachine::setHoldLook(int r, int look) {
  for (int k = 0; k < 3; ++k) holdLooks_[at(r)][static_cast<size_t>(k)]->isVisible = k == look;
}

// The cancel-hold button rolls down (frames 1 to 9, 50 ms apart, then the button) as holds are
// offered, and up (9 down to 1, 60 ms apart) as the hold turn spins.
void FruitMachine::rollCancelHold(bool down) {
  cancelHold_->isVisible = false;
  for (auto& f : rollFrames_) f->isVisible = false;
  const double pace = down ? 50 : 60;
  // Ticks count from 1: going down, tick 1 shows index 0 and tick 9 index 8; going up, the
  // reverse. Tick 10 shows the button only if the offer is still open by then.
  timers.every(pace, 10, [this, down](int k) {
    for (auto& f : rollFrames_) f->isVisible = false;
    if (k == 10) {
      cancelHold_->isVisible = down && holdOffer_;
      return;
    }
    rollFrames_[static_cast<size_t>(down ? k - 1 : 9 - k)]->isVisible = true;
  });
}

void FruitMachine::hold(int r) {
  // The hold counts at once, while the reel ignores touches for the 1500 ms of its bounce. A touch
  // cannot undo a single hold; the cancel button releases them all.
  held_[at(r)] = true;
  busy_[at(r)] = true;
  play(sfx("sounds/hold.ogg"), 16 + r, vol);
  setHoldLook(r, 2);
  auto pic = reel(r);
  // The resting place comes from the stop and not from the picture, so the bounce ends exactly on
  // the line.
  const double rest = lineY(stops_[at(r)]);
  tweens.to(pic, {.time = 500, .y = rest + kDip, .ease = Ease::outBack}, [this, r, pic, rest] {
    tweens.to(pic, {.time = 1000, .y = rest, .ease = Ease::outBack}, [this, r] { busy_[at(r)] = false; });
  });
}

void FruitMachine::releaseHolds(bool sound) {
  for (int r = 1; r <= 3; ++r) {
    if (!held_[at(r)]) continue;
    held_[at(r)] = false;
    if (sound) play(sfx("sounds/hold.ogg"), 13 + r, vol);
    // While an offer is open a released reel is lit again, as it may be held once more.
    if (holdOffer_) setHoldLook(r, 1);
    else setHoldLook(r, 0);
  }
}

void FruitMachine::touchReel(int r) {
  if (gameOver_ || busy_[at(r)]) return;
  // Nudges take touches before holds do. With one nudge left and one reel still moving, a touch on
  // another reel is ignored.
  if (nudging_ && nudges_ > 0) {
    // Reels nudged together each use one of the nudges left, never more than there are.
    if (nudges_ > nudgesMoving_) nudge(r);
  } else if (holdOffer_ && !held_[at(r)]) hold(r);
}

void FruitMachine::startNudges(int n) {
  nudges_ = n;
  nudging_ = true;
  featureRunning_ = true;
  playFree(sfx("sounds/feature.ogg"), vol);
  setMessage(nudgeText(n));
  startArmed_ = false;
  showStart(false);
}

void FruitMachine::nudge(int r) {
  busy_[at(r)] = true;
  ++nudgesMoving_;
  play(sfx("sounds/hold.ogg"), 16 + r, vol);
  auto pic = reel(r);
  const int from = stops_[at(r)];
  const int to = nudgeFrom(from);
  if (from == 2) pic->y = lineY(kStops);
  // Stored at once so that the evaluation and a further nudge start from the new stop; the picture
  // follows.
  stops_[at(r)] = to;
  const double rest = lineY(to);
  tweens.to(pic, {.time = 250, .y = rest + kDip, .ease = Ease::outBack}, [this, pic, rest] {
    // Both counts drop together, so the number of nudges still free does not change: 2 left with 1
    // moving becomes 1 left with 0 moving. The test below covers a win that has set nudges_ to 0
    // while another reel was on its way.
    --nudgesMoving_;
    if (nudges_ > 0) --nudges_;
    setMessage(nudgeText(nudges_));
    tweens.to(pic, {.time = 250, .y = rest, .ease = Ease::outBack}, [this] { evaluate(Run::nudge); });
  });
}

void FruitMachine::endNudges() {
  nudging_ = false;
  featureRunning_ = false;
  setMessage("START");
  showStart(true);
}

void FruitMachine::offerSkillStop() {
  // Keeps afterSpin(), which runs right after this, from arming START for an ordinary spin.
  skillOffered_ = true;
  featureRunning_ = true;
  playFree(sfx("sounds/feature.ogg"), vol);
  setMessage("SKILL STOP");
  startArmed_ = false;
  showStart(false);
  timers.after(1000, [this] {
    if (gameOver_) return;
    showStart(true);
    skillRun_ = true;
    // The interval equals the length of each step's move, so the reels appear to run without a
    // pause.
    skillTimer_ = timers.every(400, 0, [this](int) { skillStep(); });
  });
}

void FruitMachine::skillStep() {
  for (int r = 1; r <= 3; ++r) {
    auto pic = reel(r);
    const int from = stops_[at(r)];
    // The same unseen jump as in runReel(), made before the next step is worked out on screen.
    if (from == 1) pic->y = lineY(kStops);
    stops_[at(r)] = skillStepFrom(from);
    reelMoves_[at(r)].cancel();
    reelMoves_[at(r)] = tweens.to(pic, {.time = 400, .y = lineY(stops_[at(r)]), .ease = Ease::linear});
  }
}

void FruitMachine::skillStop() {
  skillRun_ = false;
  // The steps and their moves both have to end here, or they would pull the reels away from the
  // bounce.
  skillTimer_.cancel();
  showStart(false);
  play(sfx("sounds/hold.ogg"), 20, vol);
  for (int r = 1; r <= 3; ++r) {
    reelMoves_[at(r)].cancel();
    auto pic = reel(r);
    // stops_ is already the stop being approached, so a press in mid-step settles on that one.
    const double rest = lineY(stops_[at(r)]);
    tweens.to(pic, {.time = 500, .y = rest + kDip, .ease = Ease::outBack}, [this, r, pic, rest] {
      tweens.to(pic, {.time = 500, .y = rest, .ease = Ease::outBack}, [this, r] {
        // All three reels finish together, but only the third evaluates, so a line cannot pay
        // three times.
        if (r == 3) evaluate(Run::skill);
      });
    });
  }
}

void FruitMachine::offerStopAWin() {
  featureRunning_ = true;
  playFree(sfx("sounds/feature.ogg"), vol);
  setMessage("STOP A WIN");
  startArmed_ = false;
  showStart(false);
  timers.after(1000, [this] {
    if (gameOver_) return;
    for (auto& z : zones_) {
      z->fill = kLampRed;
      z->alpha = kLampAlpha;
      z->isVisible = false;
    }
    lastLamp_ = 0;
    showStart(true);
    lampsArmed_ = true;
    // Ticks 1, 2, 3, 4 light reels 1, 2, 3, 1.
    lampCycle_ = timers.every(225, 0, [this](int k) { lightLamp((k - 1) % 3 + 1); });
  });
}

void FruitMachine::lightLamp(int r) {
  for (int k = 1; k <= 3; ++k) zones_[at(k)]->isVisible = k == r;
  lastLamp_ = r;
}

void FruitMachine::stopAWin() {
  lampsArmed_ = false;
  startArmed_ = false;
  lampCycle_.cancel();
  // A press before the first lamp lights, within 225 ms, takes reel 3.
  chosenReel_ = lastLamp_ == 0 ? 3 : lastLamp_;
  showStart(false);
  auto lamp = zones_[at(chosenReel_)];
  for (auto& z : zones_) z->isVisible = false;
  // Lit on odd ticks, so it ends dark on tick 10, after one second.
  lampBlink_ = timers.every(100, 10, [lamp](int k) { lamp->isVisible = k % 2 == 1; });
  setMessage("WINNING SPIN !");
  const Symbol s = symbolAt(stops_[at(chosenReel_)]);
  const auto [a, b] = stopAWinStops(chosenReel_, s);
  held_ = {false, false, false};
  held_[at(chosenReel_)] = true;
  setHoldLook(chosenReel_, 2);
  busy_ = {true, true, true};
  int others[2], n = 0;
  // Fills the other reels in rising order: with reel 2 chosen they are 1 and 3, a goes to reel 1,
  // b to reel 3, and reel 3 evaluates.
  for (int r = 1; r <= 3; ++r)
    if (r != chosenReel_) others[n++] = r;
  const int last = others[1];
  // The wait lets the one-second blink finish before the two reels move.
  timers.after(1600, [this, others, a, b, last] {
    runReel(others[0], a, 0, others[0] == last, Run::stopAWin);
    runReel(others[1], b, 0, others[1] == last, Run::stopAWin);
  });
}

void FruitMachine::clearZones() {
  // Turns the lamps back into touch zones; all become visible again, as lightLamp() and the blink
  // hide them.
  for (auto& z : zones_) {
    z->fill = kClearZone;
    z->alpha = kZoneAlpha;
    z->isVisible = true;
  }
}

// ---- The end ----

void FruitMachine::leave() { endGame(true); }

// Out of money: the same end without the sign's lit twin. The sign stops answering, so that the
// game hands over once.
void FruitMachine::lowMoney() { endGame(false); }

void FruitMachine::endGame(bool bySign) {
  // Only the first call counts, so the sign and an empty purse cannot both hand the game over.
  if (gameOver_) return;
  gameOver_ = true;
  leaveArmed_ = false;
  startArmed_ = false;
  lampsArmed_ = false;
  startZone_->isVisible = false;
  message_->setText("GAME OVER");
  if (bySign) {
    leaveSign_->isVisible = false;
    leaveSignLit_->isVisible = true;
  }
  app().audio().fadeOut(core::kMusicChannel, 2000);
  // The hand-over waits for the music's fade. A line that lands meanwhile still pays, and
  // nextScene() saves it.
  timers.after(2000, [this] { nextScene(); });
}

void FruitMachine::nextScene() {
  saveSlot();
  money_->isVisible = false;
  message_->isVisible = false;
  // A jackpot still celebrating ends here, before the world that carries its stars stops.
  if (auto j = celebration_.lock()) j->settle();
  // Stops every pending callback, so a reel still turning neither lands nor pays after the save
  // above.
  timers.cancelAll();
  tweens.cancelAll();
  app().audio().stop();
  for (auto pic : {gui().reel1, gui().reel2, gui().reel3, gui().slotBackground, gui().cluesLocked, gui().timeLocked})
    if (pic) pic->isVisible = false;
  goTo("shopRound", 1000);
}

std::vector<std::string> FruitMachine::playMoves(bool win) {
  // The result is at most one name, the next piece to touch, and an empty list means wait. The
  // names must match those given in build().
  if (gameOver_ || handingOver()) return {};
  const bool leaving = !win || spinsTaken_ >= kScriptedSpins || cashPaid_;
  // Running features are checked before leaving, so a scripted player finishes them first.
  if (lampsArmed_ || skillRun_) return {"startButton"};
  if (nudging_ && nudges_ > 0) {
    if (nudges_ > nudgesMoving_)
      for (int r = 1; r <= 3; ++r)
        if (!busy_[at(r)]) return {"reelZone" + std::to_string(r)};
    return {};
  }
  if (leaving) {
    // The sign is hidden during a jackpot, so the player waits until it returns.
    if (leaveArmed_ && leaveSign_->isVisible) return {"leaveSign"};
    return {};
  }
  if (startArmed_ && startZone_->isVisible) return {"startButton"};
  return {};
}

}  // namespace

ENG_REGISTER_SCENE("fruitMachine", FruitMachine);
