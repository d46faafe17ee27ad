// `camel`: the camel race of the first EGYPT shop. The player's camel races the computer's over
// one round clock of 72 s; the two sides take turns to stop the spinning wheel, and the value it
// stops on moves that side's camel. The computer starts 50 units ahead and a dead heat is lost.
// A win earns one spin of the bonus wheel: a life, $50,000, a pass or the $100,000 jackpot.
#include <array>
#include <string>
#include <vector>

#include "core/coinShower.h"
#include "core/gui/GUI.h"
#include "core/gui/status.h"
#include "core/jackpot.h"
#include "core/tokens.h"
#include "engine/display/text.h"
#include "rounds/mechanics/round.h"
#include "shop/camel/rules.h"

namespace {

using namespace shop::camel;
using eng::Ease;
using eng::Phase;

constexpr double kTick = 1200;
constexpr double kIntroMs = 8000;
constexpr double kMoveMs = 2000;
constexpr int kFrames = 13;
constexpr double kFrameW[kFrames] = {188, 198, 194, 183, 171, 164, 157, 157, 157, 160, 166, 166, 166};
constexpr double kFrameH[kFrames] = {115, 116, 112, 113, 117, 116, 115, 107, 113, 118, 114, 109, 113};
constexpr eng::Color kComputerTint{0.72f, 0.65f, 0.31f, 1};

enum class Side { player, computer };

// One runner: the 13 frames of the gait in a group whose x is the race position.
struct Runner {
  eng::Ref<eng::Group> group;
  std::array<eng::Ref<eng::Image>, kFrames> frames;
  int frame = 1;
  void show(int k) {
    frame = k;
    for (int i = 0; i < kFrames; ++i) frames[static_cast<size_t>(i)]->isVisible = i + 1 == k;
  }
};

class Camel : public rounds::RoundScene {
 public:
  void show() override;
  void hide() override;
  // Scripted play: towards a win the player stops the wheel on 100 at every turn, in the race and
  // on the bonus wheel; towards a loss the player never taps, so the computer keeps its lead.
  std::vector<std::string> playMoves(bool win) override {
    if (dimmed() || leaving_ || !tapArmed_ || !win) return {};
    if (valueOf(step_) != 100) return {};
    return {"skillInner"};
  }

 private:
  core::GUIGroup& gui() { return *core::GUI(); }
  eng::Ref<eng::Image> ring() { return raceOver_ ? gui().skillOuter3 : gui().skillOuter2; }
  eng::Ref<eng::Image> badge(int value) {
    switch (badgeOf(value)) {
      case 1: return gui().M1X;
      case 2: return gui().M2X;
      case 3: return gui().M3X;
      default: return gui().M4X;
    }
  }

  void buildRace();
  Runner buildRunner(double x, double y, int frame, bool tinted, const std::string& name);
  void startRace();
  void scroll(double dtMs);

  void turnWheel();
  void haltWheel();
  void wheelStep();
  bool touchWheel(const eng::TouchEvent& e);
  void playerTurn();
  void computerTurn();
  void stopWheel(Side side);
  void moveDone(Side side);

  void raceEnds();
  void showResult();
  void bonusSpin();
  void tokenPrize(bool life);
  void moneyPrize(const BonusPrize& prize);
  void leave();

  int step_ = kWheelSteps;
  bool turning_ = false, tapArmed_ = false, raceOn_ = false, raceOver_ = false, pWin_ = false;
  bool firstTurn_ = true, bonusSpun_ = false, leaving_ = false, scrolling_ = false;
  Side turn_ = Side::player;
  int lastValue_ = 0;
  core::Money shown_ = 0;

  eng::Ref<eng::Group> race_;
  std::vector<eng::Ref<eng::Image>> tiles_;
  std::vector<double> speeds_;
  Runner player_, computer_;
  eng::Ref<eng::Image> title_, finish_, winText_, loseText_, myTurn_, yourTurn_;
  eng::TimerHandle wheel_, computerStop_, autoStop_, arming_, gait_;
  core::coinShower shower_;
};

void Camel::show() {
  // Set-up step 1: the tables, the world for the coins and the jackpot's stars, 7 channels.
  enterRound({.channels = 7, .physics = true, .clearLevelComplete = false});
  if (!core::GUI()) core::loadGUI().show();
  for (const char* s : {"sounds/countdown.ogg", "sounds/bonus.ogg", "sounds/pass.ogg", "sounds/coins.ogg",
                        "sounds/clickclack.ogg", "sounds/applause.ogg", "sounds/jackpot.ogg"})
    sfx(s);
  auto music = loadStream("sounds/mazetune.ogg");
  auto& g = gui();

  // Step 2: the title line, the full clock under its cover, the money.
  g.infoText->setText("CAMEL RACE");
  g.infoText->isVisible = true;
  clock.configure({.tick = kTick, .countdownChannel = 5, .onTimeUp = [this] {
                     app().audio().fadeOut(core::kMusicChannel, 4000);
                     timers.after(1000, [this] { raceEnds(); });
                   }});
  clock.setPosition(1);
  g.stoneWheel2->isVisible = true;
  shown_ = mine.score;
  g.scGraphic->setText(rounds::plainMoneyText(shown_));
  g.scGraphic->isVisible = true;

  // Steps 4 to 6 (the race), then step 3's coins in front of it.
  buildRace();
  shower_.prepare(view(), {w() / 2 - 550, 0.84 * h()}, true);

  // Step 7: the wheel, still, at step 30.
  for (auto pic : {g.skillOuter2, g.skillInner}) {
    pic->alpha = 1;
    pic->isVisible = true;
  }
  g.skillOuter2->rotation = outerAngle(step_);
  g.skillInner->rotation = innerAngle(step_);
  g.skillInner->onTouch([this](const eng::TouchEvent& e) { return touchWheel(e); });

  // Steps 8 to 10: names and covers, the rate, hearts and passes, shovels, the locks.
  for (int k = 1; k <= 4; ++k) {
    const bool in[5] = {false, gamedata.player1, gamedata.player2, gamedata.player3, gamedata.player4};
    g.plaque[k]->isVisible = !in[k];
    g.name[k]->setText(pl().storedPlayers[k]);
    g.name[k]->isVisible = true;
  }
  g.plaqueText->setText("$" + std::to_string(gamedata.perSec[slot()] + 10));
  g.stoneWheel->isVisible = true;
  core::StatusSteps steps;
  steps.reset = {true, true, false, false};
  steps.tokens = {true, true, false, false};
  steps.money = false;
  core::showTokens(gamedata, slot(), steps);
  // The display stands in front of this scene's view (step 11), so the count goes on the display,
  // above its scroll, and leaves with the scene.
  auto shovels = core::shovelCount(*g.group, gamedata, pl());
  atCleanUp([shovels] {
    if (shovels) shovels->removeSelf();
  });
  g.cluesLocked->isVisible = true;
  g.timeLocked->isVisible = true;

  // Step 11: the music, the dim screen and hooks (the clock waits under it), the display in front.
  playMusic(music, vol);
  installRoundHooks();
  g.toFront();
  atCleanUp([this] {
    shower_.stop();
    shower_.removeBodies();
    core::jackpot::unload();
    if (auto* gp = core::GUI()) {
      gp->skillInner->clearTouchListeners();
      for (auto pic : {gp->cluesLocked, gp->timeLocked, gp->skillOuter2, gp->skillOuter3, gp->skillInner,
                       gp->M1X, gp->M2X, gp->M3X, gp->M4X})
        pic->isVisible = false;
      for (auto pic : {gp->skillOuter2, gp->skillOuter3, gp->skillInner}) {
        pic->alpha = 1;
        pic->rotation = 0;
      }
      gp->infoText->isVisible = false;
    }
  });
  listeners.add(app().input().onFrame([this](double dt) { scroll(dt); }));

  // Step 12: the title falls in; the race starts as it lands.
  tweens.to(title_, {.time = kIntroMs, .y = h() / 2, .alpha = 1, .ease = Ease::outBounce}, [this] { startRace(); });
}

void Camel::buildRace() {
  const double cx = w() / 2, cy = h() / 2;
  race_ = view().group({.name = "camelRace"});
  auto& r = *race_;
  r.image("images/backdrop2.png", {.w = 1425, .h = 1070, .x = cx, .y = cy, .name = "camelBackdrop"});
  struct Layer { const char* pics[3]; double th, y, speed; };
  const Layer layers[3] = {{{"images/mid3.png", "images/mid1.png", "images/mid2.png"}, 500, cy - 100, 197.5},
                           {{"images/front3.png", "images/front1.png", "images/front2.png"}, 500, cy + 70, 395},
                           {{"images/fence.png", "images/fence.png", "images/fence.png"}, 299, cy + 250, 474}};
  for (const auto& l : layers)
    for (int i = 0; i < 3; ++i) {
      tiles_.push_back(r.image(l.pics[i], {.w = 1430, .h = l.th, .x = cx - 711 + 1422.0 * i, .y = l.y, .name = "scenery"}));
      speeds_.push_back(l.speed);
    }
  finish_ = r.image("images/finishLine.png", {.w = 244, .h = 600, .x = w() + 300, .y = cy + 240, .name = "finishLine"});
  // The computer's camel runs 50 units ahead and 50 further up the track, behind the player's.
  computer_ = buildRunner(cx - 350, cy + 150, 7, true, "computerCamel");
  player_ = buildRunner(cx - 400, cy + 200, 12, false, "playerCamel");
  winText_ = r.image("images/winText.png", {.w = 250, .h = 62, .x = cx, .y = -200, .name = "winText"});
  loseText_ = r.image("images/loseText.png", {.w = 250, .h = 57, .x = cx, .y = -200, .name = "loseText"});
  myTurn_ = r.image("images/myTurn.png", {.w = 204, .h = 57, .x = cx, .y = h() - 140, .visible = false, .name = "myTurn"});
  yourTurn_ = r.image("images/yourTurn.png",
                      {.w = 260, .h = 56, .x = cx, .y = h() - 140, .visible = false, .name = "yourTurn"});
  title_ = r.image("images/camelText.png", {.w = 600, .h = 119, .x = cx, .y = 0, .alpha = 0, .name = "camelTitle"});
}

Runner Camel::buildRunner(double x, double y, int frame, bool tinted, const std::string& name) {
  Runner run;
  run.group = race_->group({.x = x, .y = y, .name = name});
  for (int i = 0; i < kFrames; ++i)
    run.frames[static_cast<size_t>(i)] =
        run.group->image("images/camel" + std::to_string(i + 1) + ".png",
                         {.w = kFrameW[i], .h = kFrameH[i], .fill = tinted ? kComputerTint : eng::Color{1, 1, 1, 1}});
  run.show(frame);
  return run;
}

void Camel::startRace() {
  raceOn_ = true;
  clock.start();
  scrolling_ = true;
  gait_ = timers.every(50, 0, [this](int) {
    for (Runner* run : {&player_, &computer_}) run->show(run->frame % kFrames + 1);
  });
  // The player moves first: the tap is armed at once, with no sign and no automatic stop.
  turn_ = Side::player;
  tapArmed_ = true;
  turnWheel();
  tweens.to(title_, {.time = 1000, .y = 0, .alpha = 0});
  gui().stoneWheel2->isVisible = false;
}

// The scenery runs left without end; a tile that has left the screen comes round again on the right.
void Camel::scroll(double dtMs) {
  if (!scrolling_) return;
  const double cx = w() / 2;
  for (size_t i = 0; i < tiles_.size(); ++i) {
    auto& tile = tiles_[i];
    tile->x -= speeds_[i] * dtMs / 1000;
    if (tile->x <= cx - 1422) tile->x += 3 * 1422;
  }
}

// ---- The wheel ----

void Camel::turnWheel() {
  if (turning_) return;
  turning_ = true;
  auto r = ring();
  r->rotation = outerAngle(step_);
  wheel_ = timers.every(kStepMs, 0, [this](int) { wheelStep(); });
}

void Camel::haltWheel() {
  turning_ = false;
  wheel_.cancel();
}

void Camel::wheelStep() {
  step_ = nextStep(step_);
  ring()->rotation = outerAngle(step_);
  gui().skillInner->rotation = innerAngle(step_);
  if (clicks(step_)) playFree(sfx("sounds/clickclack.ogg"), vol / 3);
}

bool Camel::touchWheel(const eng::TouchEvent& e) {
  if (e.phase != Phase::began || !tapArmed_) return true;
  if (raceOver_) {
    if (pWin_ && !bonusSpun_) bonusSpin();
  } else if (raceOn_ && turn_ == Side::player) {
    autoStop_.cancel();
    stopWheel(Side::player);
  }
  return true;
}

void Camel::playerTurn() {
  turn_ = Side::player;
  yourTurn_->isVisible = true;
  myTurn_->isVisible = false;
  turnWheel();
  arming_ = timers.after(1000, [this] {
    if (raceOn_) tapArmed_ = true;
  });
  autoStop_ = timers.after(7000, [this] {
    if (raceOn_ && turn_ == Side::player && turning_) stopWheel(Side::player);
  });
}

void Camel::computerTurn() {
  turn_ = Side::computer;
  myTurn_->isVisible = true;
  yourTurn_->isVisible = false;
  turnWheel();
  computerStop_ = timers.after(app().random(4000, 5000), [this] {
    if (raceOn_ && turn_ == Side::computer && turning_) stopWheel(Side::computer);
  });
}

// A move: the wheel halts on a value, its badge grows while the side's camel slides on by it.
void Camel::stopWheel(Side side) {
  // The bonus sound on a channel of its own choosing: the race reserves only 7.
  playFree(sfx("sounds/bonus.ogg"), vol);
  haltWheel();
  tapArmed_ = false;
  lastValue_ = valueOf(step_);
  auto pic = badge(lastValue_);
  pic->xScale = pic->yScale = 0.1;
  pic->alpha = 1;
  pic->isVisible = true;
  tweens.to(pic, {.time = kMoveMs, .xScale = 1, .yScale = 1, .ease = Ease::outBounce}, [this, side, pic] {
    tweens.to(pic, {.time = 1000, .alpha = 0}, [pic] {
      pic->isVisible = false;
      pic->xScale = pic->yScale = 0.1;
      pic->alpha = 1;
    });
    moveDone(side);
  });
  Runner& run = side == Side::player ? player_ : computer_;
  tweens.to(run.group, {.time = kMoveMs, .x = run.group->x + lastValue_, .ease = Ease::linear});
}

void Camel::moveDone(Side side) {
  if (!raceOn_) return;
  firstTurn_ = false;
  if (side == Side::player) computerTurn();
  else playerTurn();
}

// ---- The result ----

void Camel::raceEnds() {
  if (raceOver_) return;
  raceOn_ = false;
  raceOver_ = true;
  myTurn_->isVisible = yourTurn_->isVisible = false;
  clock.stop();
  tapArmed_ = false;
  computerStop_.cancel();
  autoStop_.cancel();
  arming_.cancel();
  tweens.to(finish_, {.time = 4000, .x = w() / 2 - 900, .ease = Ease::linear});
  haltWheel();
  auto& g = gui();
  tweens.to(g.skillOuter2, {.time = 2000, .alpha = 0});
  g.skillOuter3->rotation = outerAngle(step_);
  g.skillOuter3->alpha = 0;
  g.skillOuter3->isVisible = true;
  tweens.to(g.skillOuter3, {.time = 2000, .alpha = 1});
  showResult();
}

void Camel::showResult() {
  // Read from where the camels stand now: a move still sliding counts as far as it has got.
  pWin_ = playerWins(player_.group->x, computer_.group->x);
  auto text = pWin_ ? winText_ : loseText_;
  if (pWin_) play(sfx("sounds/applause.ogg"), 6, 1);
  tweens.to(text, {.time = 2000, .y = h() / 2, .ease = Ease::outBounce});
  timers.after(5000, [this, text] {
    tweens.to(text, {.time = 2000, .y = -200});
    gui().skillOuter2->isVisible = false;
    gui().skillOuter2->alpha = 1;
    if (pWin_) {
      turnWheel();
      tapArmed_ = true;
    } else {
      timers.after(4000, [this] { leave(); });
    }
  });
}

void Camel::bonusSpin() {
  bonusSpun_ = true;
  playFree(sfx("sounds/bonus.ogg"), vol);
  haltWheel();
  tapArmed_ = false;
  lastValue_ = valueOf(step_);
  const BonusPrize prize = bonusOf(lastValue_);
  if (prize.life || prize.pass) tokenPrize(prize.life);
  else moneyPrize(prize);
}

void Camel::tokenPrize(bool life) {
  play(sfx("sounds/pass.ogg"), life ? 3 : 4, vol);
  int& count = life ? mine.lives : mine.Pass;
  core::awardToken(count, life ? core::Token::life : core::Token::pass);
  // The prize is saved with the counts it changed at once.
  writeBack();
  saveGame();
  auto token = life ? gui().livesHeart[count] : gui().passToken[count];
  const double x = token->x, y = token->y;
  const auto from = token->parent()->contentToLocal({100, h() - 100});
  token->x = from.x;
  token->y = from.y;
  token->alpha = 0;
  token->isVisible = true;
  tweens.to(token, {.time = 4000, .x = x, .y = y, .alpha = 1}, [this] { leave(); });
}

void Camel::moneyPrize(const BonusPrize& prize) {
  playFree(sfx("sounds/coins.ogg"), vol);
  shower_.launch({.from = {w() / 2 - 550, 0.84 * h()}, .interval = 250, .flightTime = 1000, .offset = w() / 2});
  mine.score += prize.cash();
  timers.every(100, prize.steps, [this, step = prize.perStep](int) {
    shown_ += step;
    gui().scGraphic->setText(rounds::plainMoneyText(shown_));
  });
  if (prize.jackpot) {
    auto& j = core::jackpot::load();
    j.jackpotText->x = 90;
    j.jackpotText->y = h() - 97;
    j.showJackpot();
    gamedata.trophy = true;
    play(sfx("sounds/jackpot.ogg"), 7, 1);
    play(sfx("sounds/applause.ogg"), 6, 1);
    pl().trophies[slot()][5] += 1;
    savePlayerTable();
  }
  // The money is saved with the prize (and a trophy) at once; the count only shows it.
  writeBack();
  saveGame();
  timers.after(7000, [this] { leave(); });
}

// Leaving: the coins go, the clean-up runs, the slot is saved, and 2000 ms later the shop.
// The hand-over's timer is started after the clean-up, so the clean-up cannot cancel it.
void Camel::leave() {
  if (leaving_) return;
  leaving_ = true;
  tapArmed_ = false;
  shower_.reset();
  remVar();
  writeBack();
  saveGame();
  goTo("shopRound", 2000);
}

void Camel::hide() {
  RoundScene::hide();
  if (auto* g = core::GUI()) {
    g->stoneWheel->isVisible = false;
    for (int k = 1; k <= 4; ++k) {
      g->plaque[k]->isVisible = false;
      g->name[k]->isVisible = false;
    }
    g->scGraphic->isVisible = false;
    g->toBack();
  }
}

}  // namespace

ENG_REGISTER_SCENE("camel", Camel);
