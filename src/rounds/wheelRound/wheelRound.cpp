// `wheelRound`: the prize wheel. The player holds the spin button to drive the plunger down the
// strength meter and lets go to spin; the strength decides how far beyond its start the wheel
// turns, and so which of the eight prizes stops under the pointer. After 30 s the wheel spins by
// itself. Every spin wins; the level is always completed and always earns the shovel.
#include <string>
#include <vector>

#include "core/coinShower.h"
#include "core/gui/GUI.h"
#include "core/gui/status.h"
#include "core/jackpot.h"
#include "core/money.h"
#include "engine/display/text.h"
#include "rounds/mechanics/round.h"
#include "rounds/wheelRound/rules.h"

namespace {

using namespace rounds::wheel;
using eng::Ease;
using eng::Phase;

constexpr double kSpinMs = 16000;
constexpr double kTickMs = 500;

const char* const kHelpText =
    "THIS IS A GAME OF SKILL. PRESS AND HOLD DOWN THE BUTTON TO MOVE THE PLUNGER ON THE STRENGTH METER. "
    "RELEASE THE BUTTON WHEN YOU'VE REACHED THE DESIRED STRENGTH. THE WHEEL WILL SPIN AND STOP DEPENDING HOW "
    "MUCH STRENGTH YOU GAVE IT. YOU CAN CHOOSE YOUR OWN PRIZES. HALF STRENGTH AND THE WHEEL WILL STOP HALF WAY, "
    "AND SO ON.";

class WheelRound : public rounds::RoundScene {
 public:
  void show() override;
  // Scripted play: the help plaque's close control, then a tap on the spin button, which gives
  // the meter one frame of charge and so a random turn. Every spin wins a prize and the round
  // cannot be lost, so a loss leaves the button alone until the clock spins the wheel at 30 s.
  std::vector<std::string> playMoves(bool win) override {
    if (dimmed() || spun_) return {};
    if (help.showing()) return help.open() ? std::vector<std::string>{"helpClose"} : std::vector<std::string>{};
    if (!armed_ || !win) return {};
    return {gui().spinButton->isVisible ? "spinButton" : "spinButton1"};
  }

 private:
  core::GUIGroup& gui() { return *core::GUI(); }
  eng::Vec2 hub() { return {0.5 * w(), h() - 370}; }
  double plungerRest() { return h() - 490; }

  void armButton();
  bool touchButton(const eng::TouchEvent& e);
  void frame();
  void spin(bool byRelease);
  void decide();
  void tokenPrize(const Award& a);
  void moneyPrize(const Award& a);
  void jackpotWon();
  void endStep();

  int startAngle_ = 1, charge_ = 0, stopAngle_ = 0, blink_ = 1;
  bool holding_ = false, armed_ = false, spun_ = false, meterListening_ = true;
  core::Money shownScore_ = 0;
  Purse purse_;
  eng::TimerHandle blinkTimer_;
  eng::TweenHandle entryTurn_;
  eng::Ref<eng::Text> moneyText_;
  core::coinShower shower_;
};

void WheelRound::show() {
  // Entry step 1.
  enterRound({.channels = 10, .physics = true});
  if (!core::GUI()) core::loadGUI().show();
  auto& g = gui();
  g.toBack();
  g.backDrop->isVisible = true;
  for (const char* s : {"sounds/fire.ogg", "sounds/pass.ogg", "sounds/coins.ogg", "sounds/whoosh2.ogg",
                        "sounds/bell.ogg", "sounds/clack.ogg", "sounds/countdown.ogg", "sounds/applause.ogg",
                        "sounds/jackpot.ogg"})
    sfx(s);
  auto music = loadStream("sounds/feteIntro.ogg");

  // Step 2: the name plates, the status line and the coins at the hub.
  auto plates = core::namePlate(view(), pl());
  plates.setCovers(gamedata);
  g.infoText->setText("LEVEL " + std::to_string(gamedata.level));
  g.infoText->isVisible = true;
  shower_.prepare(view(), hub());

  // Step 3: the wheel set, turned to the start angle.
  g.wheel->isVisible = true;
  g.wheelBase->isVisible = true;
  g.pointer->isVisible = true;
  g.forceMeter->isVisible = true;
  g.forceBar->isVisible = true;
  g.forceBar->x = 0.2 * w();
  g.forceBar->y = plungerRest();
  if (g.wheelBaseLegs && gamedata.difficultyLevel != core::VEGAS) g.wheelBaseLegs->isVisible = true;
  startAngle_ = app().random(1, 360);
  entryTurn_ = tweens.to(g.wheel, {.time = 2000, .rotation = double(startAngle_), .ease = Ease::outCircular});

  atCleanUp([this] {
    shower_.stop();
    shower_.removeBodies();
    core::jackpot::unload();
    if (auto* gp = core::GUI()) {
      for (auto* pic : {&gp->spinButton, &gp->spinButton1}) {
        (*pic)->clearTouchListeners();
        (*pic)->isVisible = false;
      }
      for (auto* pic : {&gp->wheel, &gp->wheelBase, &gp->wheelBaseLegs, &gp->pointer, &gp->forceMeter, &gp->forceBar})
        if (*pic) (*pic)->isVisible = false;
      for (auto& t : gp->livesHeart) if (t) t->rotation = 0;
      for (auto& t : gp->passToken) if (t) t->rotation = 0;
      for (auto& t : gp->clueToken) if (t) t->rotation = 0;
      for (auto& t : gp->timeToken) if (t) t->rotation = 0;
    }
  });

  // Step 4: the money text, the slot's values, the tutorial pointer on the first wheel.
  shownScore_ = mine.score;
  // Boxless, the text centres on its y: at 78 its commas ran past the money plaque's foot.
  moneyText_ = view().text({.text = core::moneyText(shownScore_), .x = w() / 2 + 22, .y = 74, .size = 52,
                            .color = core::hudGreen, .name = "wheelMoney"});
  purse_ = mine;
  if (tutorial.on() && gamedata.difficultyLevel == core::AZTEC && gamedata.level == 3)
    tutorial.show(rounds::Finger::button);

  // Step 5: the blinking button, the rate, the tokens.
  blinkTimer_ = timers.every(1500, 0, [this](int) {
    gui().spinButton->isVisible = blink_ % 2 == 1;
    gui().spinButton1->isVisible = blink_ % 2 == 0;
    ++blink_;
  });
  for (auto* pic : {&g.spinButton, &g.spinButton1})
    (*pic)->onTouch([this](const eng::TouchEvent& e) { return touchButton(e); });
  core::StatusSteps steps;
  steps.money = false;
  core::showTokens(gamedata, slot(), steps);

  // The clock: 60 steps of 500 ms, the countdown at step 51, the button dead from step 59, the
  // wheel spinning by itself at time-up. Configuring it uncovers the clock face.
  clock.configure({.tick = kTickMs,
                   .countdownChannel = 8,
                   .onStep =
                       [this](int k) {
                         if (k == 59) armed_ = false;
                       },
                   .onTimeUp = [this] { spin(false); }});

  // Step 6: the help plaque on the first visit; then the button is armed and the clock starts.
  help.once(gamedata.wheelhelp, {.title = "PRIZE WHEEL HELP", .pages = {kHelpText}, .size = 22},
            [this] { armButton(); });

  // Step 7: the shovels, the music, the dim screen. The clock waits under the dim screen like
  // every clocked round's, so a long suspend cannot spin the wheel at a random strength.
  core::shovelCount(view(), gamedata, pl());
  playMusic(music, vol / 2);
  installRoundHooks();

  listeners.add(app().input().onFrame([this](double) { frame(); }));
}

void WheelRound::armButton() {
  // One picture at a time, the one the blink shows now (the first before its first count), so
  // that the button's two pictures never lie over each other.
  const bool first = blink_ == 1 || (blink_ - 1) % 2 == 1;
  gui().spinButton->isVisible = first;
  gui().spinButton1->isVisible = !first;
  armed_ = true;
  clock.start();
}

bool WheelRound::touchButton(const eng::TouchEvent& e) {
  if (!armed_) return false;
  if (tutorial.on() && gamedata.difficultyLevel == core::AZTEC && gamedata.level == 3) tutorial.remove();
  if (e.phase == Phase::began || e.phase == Phase::moved) {
    holding_ = true;
    blinkTimer_.cancel();
  } else if (e.phase == Phase::ended && holding_) {
    spin(true);
  }
  return true;
}

// The strength meter, every frame while the button is held (and the screen is not dimmed).
void WheelRound::frame() {
  if (!holding_ || !meterListening_ || dimmed()) return;
  if (charge_ == 0) playOn("sounds/fire.ogg", 2);
  charge_ = chargeAfterFrame(charge_);
  gui().forceBar->y = plungerRest() + charge_;
}

void WheelRound::spin(bool byRelease) {
  if (spun_) return;
  spun_ = true;
  armed_ = false;
  if (byRelease) {
    holding_ = false;
    app().audio().stop(2);
    tweens.to(gui().forceBar, {.time = 1000, .x = 0.2 * w(), .y = plungerRest(), .ease = Ease::outQuintic});
  }
  playOn("sounds/whoosh2.ogg", 5);
  playOn("sounds/bell.ogg", 6);
  playOn("sounds/clack.ogg", 7);
  app().audio().stop(8);
  clock.stop();
  meterListening_ = false;
  const int effective = effectiveCharge(charge_, [this](int lo, int hi) { return app().random(lo, hi); });
  stopAngle_ = startAngle_ + effective;
  entryTurn_.cancel();
  tweens.to(gui().wheel, {.time = kSpinMs, .rotation = double(stopAngle_ + 1080), .ease = Ease::outCircular});
  timers.after(kSpinMs, [this] { decide(); });
}

void WheelRound::decide() {
  const Prize prize = prizeOf(segmentOf(stopAngle_));
  const Award a = award(prize, purse_);
  mine = purse_;
  const PrizeRule& rule = ruleOf(prize);
  if (prize == Prize::money || prize == Prize::jackpot) moneyPrize(a);
  else tokenPrize(a);
  if (rule.trophy) jackpotWon();
  app().audio().fadeOut(core::kMusicChannel, rule.musicFadeMs);
  timers.after(rule.endStepMs, [this] { endStep(); });
}

void WheelRound::tokenPrize(const Award& a) {
  playOn("sounds/pass.ogg", 3);
  auto& g = gui();
  eng::Ref<eng::Image> token;
  switch (a.prize) {
    case Prize::life: token = g.livesHeart[a.after]; break;
    case Prize::pass: token = g.passToken[a.after]; break;
    case Prize::clue: token = g.clueToken[a.after]; break;
    default: token = g.timeToken[a.after]; break;
  }
  if (!token) return;
  if (!a.added) {
    // At the cap nothing is added: the last token stays in its place and shakes, instead of
    // flying in as a gain would.
    timers.every(120, 9, [token](int k) { token->rotation = k == 9 ? 0 : (k % 2 ? 18 : -18); });
    return;
  }
  const double x = token->x, y = token->y;
  const auto from = token->parent() ? token->parent()->contentToLocal(hub()) : hub();
  token->x = from.x;
  token->y = from.y;
  token->alpha = 0;
  token->isVisible = true;
  tweens.to(token, {.time = 3000, .x = x, .y = y, .alpha = 1});
}

void WheelRound::moneyPrize(const Award& a) {
  playOn("sounds/coins.ogg", 4);
  shower_.launch({.from = hub(), .interval = 150, .flightTime = 1500, .offset = 0});
  const PrizeRule& rule = ruleOf(a.prize);
  timers.every(30, rule.steps, [this, step = rule.step](int) {
    shownScore_ += step;
    moneyText_->setText(core::moneyText(shownScore_));
  });
}

void WheelRound::jackpotWon() {
  auto& j = core::jackpot::load();
  j.jackpotText->x = 0.5 * w();
  j.jackpotText->y = 0.5 * h();
  j.showJackpot();
  playOn("sounds/jackpot.ogg", 10);
  gamedata.trophy = true;
  app().audio().setVolume(1, 9);
  app().audio().play(sfx("sounds/applause.ogg"), {.channel = 9});
  pl().trophies[slot()][3] += 1;
  // The trophy, the $50,000 it came with and the finished level are saved together, so that a
  // round cut short after the jackpot never leaves a trophy without its money.
  writeBack();
  gamedata.addShovel = true;
  gamedata.levelComplete = true;
  saveGame();
  savePlayerTable();
}

void WheelRound::endStep() {
  writeBack();
  gamedata.addShovel = true;
  gamedata.levelComplete = true;
  saveGame();
  goTo("levelScreen", 0);
}

}  // namespace

ENG_REGISTER_SCENE("wheelRound", WheelRound);
