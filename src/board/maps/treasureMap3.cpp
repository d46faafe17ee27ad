// `treasureMap3`: the VEGAS treasure map. A ball spirals into a turning roulette wheel, and the
// pocket it comes to rest in gives a piece of a set: clue, heart, pass, time or dollar. Sets are
// emptied once paid, so they fill again without end; three dollars turn the wheel into a cash
// wheel whose next spin pays money.
//
// SPIN is armed only while nothing is being resolved: from the pick's `nextPick` on, and for the
// one cash spin. A spin can thus never overlap a reveal or a payout, and no spin starts once the
// last shovel is spent.
#include <cmath>

#include "board/maps/frame.h"
#include "engine/app.h"

namespace board::maps {
namespace {

MapSettings vegasSettings() {
  return {.picture = "images/treasureMap3.png",
          .pictureW = 800,
          .pictureH = 642,
          .music = "sounds/pianoswing.ogg",
          .prompt = "PRESS SPIN",
          .setSound = "sounds/bonus.ogg",
          .growMs = 1000,
          .flyMs = 1000,
          .tokenFlyMs = 2400,
          .rewardNextMs = 3000,
          .fadeMs = 2000,
          .leaveMs = 2500,
          .shovelX = 410,
          .shovelSize = 30,
          .shovelColor = {1, 1, 1, 1},
          .vegas = true};
}

constexpr double kTurnMs = 8000, kTrayMs = 50, kRestMs = 50, kCashFadeMs = 500, kPayoutMs = 6000;
constexpr double kCashGravity = 20;

class TreasureMap3 : public MapFrame {
 public:
  TreasureMap3() : MapFrame(vegasSettings()) {}

 protected:
  void buildPlaces() override {
    spinSound_ = loadSound("sounds/roulettewheel.ogg");
    centre_ = {w / 2 - 131.4, h / 2 + 27.6};
    roulette_ = view().image("images/roulletteWheel.png", {.w = 368, .h = 368, .x = centre_.x, .y = centre_.y,
                                                           .name = "rouletteWheel"});
    cash_ = view().image("images/RcashWheel.png", {.w = 368, .h = 368, .x = centre_.x, .y = centre_.y,
                                                   .visible = false, .name = "cashWheel"});
    for (int i = 1; i <= kPockets; ++i) {
      const eng::Vec2 c = trayCircle(centre_, tray_, i);
      circles_[i - 1] = view().circle({.x = c.x, .y = c.y, .alpha = 0.01, .radius = kTrayCircle,
                                       .name = "pocket." + std::to_string(i)});
    }
    ball_ = view().image("images/roulBall.png", {.w = 32, .h = 32, .x = centre_.x - Spiral::kStartRadius,
                                                 .y = centre_.y, .name = "ball"});
  }

  void afterEntry() override {
    app().physics().setGravity(0, 0);
    for (int i = 1; i <= kPockets; ++i)
      addBody(circles_[i - 1], {.type = eng::BodyType::staticBody, .shape = eng::BodyShape::circle,
                                .radius = kTrayCircle, .density = 0, .friction = 1, .bounce = 0,
                                .sleepingAllowed = false, .tag = "pocket", .number = double(i)});
    if (gui->spinWheel) {
      gui->spinWheel->onTouch([this](const eng::TouchEvent& e) {
        if (e.phase == eng::Phase::ended && spinArmed_) spin();
        return true;
      });
    }
    onRelease([] {
      if (core::GUIGroup* g = core::GUI(); g && g->spinWheel) g->spinWheel->clearTouchListeners();
    });

    // A row found full was cut short before it was emptied. A token set's reward was saved with
    // its third piece, so the row is only emptied; a full dollar row still owes its cash spin,
    // which is offered at once (its shovel is already spent).
    bool emptied = false;
    for (int set = clueKind; set <= timeKind; ++set) {
      if (foundCount(pickRow(*players, slot, set)) < 3) continue;
      pickRow(*players, slot, set) = core::Row<bool, 3>(false);
      found[set] = 0;
      showRow(set, 0);
      emptied = true;
    }
    if (emptied) savePlayers();
    armPlaces(false);
    if (foundCount(players->mapChestPick[slot]) == 3) {
      showRow(chestKind, 0);
      closeInput();
      cashMode_ = true;
      roulette_->alpha = 0;
      cash_->alpha = 1;
      cash_->isVisible = true;
      armSpin(true);
    }
  }

  void armPlaces(bool on) override { armSpin(on); }

  eng::Vec2 coinHome() const override { return {w / 2 - 131.4, h / 2 + 27.6}; }

  // The third dollar: the wheel becomes the cash wheel, and SPIN is the only control.
  void fifthSet() override {
    blinkRow(chestKind, 0);
    timers.after(settings.tokenFlyMs, [this] {
      stopBlink(chestKind);
      showRow(chestKind, 0);
    });
    cashMode_ = true;
    cash_->alpha = 1;
    cash_->isVisible = true;
    tweens.from(cash_, {.time = kCashFadeMs, .alpha = 0});
    tweens.to(roulette_, {.time = kCashFadeMs, .alpha = 0});
    armSpin(true);
  }

  void tokenLanded(int set) override {
    // The set was emptied in the save with its reward; its row empties now.
    found[set] = 0;
    showRow(set, 0);
  }

 private:
  void armSpin(bool on) {
    spinArmed_ = on;
    if (gui->spinWheel) gui->spinWheel->isVisible = on;
    if (gui->stoneWheel2) gui->stoneWheel2->isVisible = !on;
  }

  void spin() {
    if (!spinArmed_ || leaving()) return;
    closeInput();
    play(spinSound_, 2, vol);
    ballMotion_.cancel();
    ride_.cancel();
    app().physics().pause();
    app().physics().removeBody(ball_);
    ball_->rotation = 0;
    angle_ = app().random(0, 52) / 10.0;
    step_ = 0;
    pocket_ = 0;
    read_ = false;
    if (!turning_) startWheel();
    ballMotion_ = timers.every(Spiral::kStepMs, 0, [this](int) { ballStep(); });
  }

  void startWheel() {
    turning_ = true;
    timers.every(kTrayMs, 0, [this](int) { placeTray(); });
    timers.after(50, [this] {
      turnOnce(roulette_);
      turnOnce(cash_);
    });
  }

  void turnOnce(eng::Ref<eng::Image> wheel) {
    tweens.to(wheel, {.time = kTurnMs, .rotation = 360, .ease = eng::Ease::linear}, [this, wheel] {
      wheel->rotation = 0;
      turnOnce(wheel);
    });
  }

  void placeTray() {
    tray_ = trayAngle(roulette_->rotation);
    for (int i = 1; i <= kPockets; ++i) {
      const eng::Vec2 c = trayCircle(centre_, tray_, i);
      circles_[i - 1]->x = c.x;
      circles_[i - 1]->y = c.y;
    }
  }

  void ballStep() {
    if (pocket_ != 0) {
      // The step after the ball came to rest: its motion stops and the pocket is read.
      ballMotion_.cancel();
      readPocket();
      return;
    }
    ++step_;
    const double r = Spiral::radius(step_), a = Spiral::angle(angle_, step_);
    ball_->x = centre_.x + r * std::cos(a);
    ball_->y = centre_.y + r * std::sin(a);
    if (step_ == Spiral::kBodyStep) {
      app().physics().resume();
      auto body = addBody(ball_, {.type = eng::BodyType::dynamicBody, .shape = eng::BodyShape::box, .width = 32,
                                  .height = 32, .tag = "ball"});
      contact_ = body.onCollision([this](const eng::Collision& c) {
        if (c.phase == eng::ContactPhase::began && c.otherTag == "pocket") rest(int(c.otherNumber));
      });
    }
    // A ball that reaches the tray without touching a circle takes the nearest pocket.
    if (step_ >= Spiral::kLastStep && pocket_ == 0) rest(nearestPocket(centre_, tray_, {ball_->x, ball_->y}));
  }

  void rest(int pocket) {
    if (pocket_ != 0 || pocket < 1 || pocket > kPockets) return;
    pocket_ = pocket;
    contact_.remove();
    app().physics().pause();
    timers.after(kRestMs, [this] {
      app().physics().removeBody(ball_);
      ride_ = timers.every(Spiral::kStepMs, 0, [this](int) {
        const eng::Vec2 c = trayCircle(centre_, tray_, pocket_);
        ball_->x = c.x;
        ball_->y = c.y;
      });
    });
  }

  void readPocket() {
    if (read_) return;
    read_ = true;
    if (cashMode_) cashPayout(pocketValue(pocket_));
    else reveal(pocketKind(pocket_), centre_);
  }

  void cashPayout(Money value) {
    app().physics().resume();
    app().physics().setGravity(0, kCashGravity);
    play(coinsSound, 4, vol);
    // The money and the emptied dollar set are saved at once.
    purse.score += value;
    writePurse(gamedata, slot, purse);
    players->mapChestPick[slot] = core::Row<bool, 3>(false);
    found[chestKind] = 0;
    savePlayers();
    saveGamedata();
    launchCoins(centre_, 150);
    cashCountUp(value);
    timers.after(kPayoutMs, [this] {
      cashMode_ = false;
      tweens.to(cash_, {.time = kCashFadeMs, .alpha = 0});
      tweens.to(roulette_, {.time = kCashFadeMs, .alpha = 1});
      app().physics().pause();
      app().physics().setGravity(0, 0);
      resetCoins();
      nextPick();
    });
  }

  eng::Sound spinSound_;
  eng::Vec2 centre_;
  eng::Ref<eng::Image> roulette_, cash_, ball_;
  std::array<eng::Ref<eng::Circle>, kPockets> circles_;
  double tray_ = kTrayAngleAtRest;
  double angle_ = 0;
  int step_ = 0, pocket_ = 0;
  bool read_ = false, turning_ = false, cashMode_ = false, spinArmed_ = false;
  eng::TimerHandle ballMotion_, ride_;
  eng::Subscription contact_;
};

}  // namespace
}  // namespace board::maps

ENG_REGISTER_SCENE("treasureMap3", board::maps::TreasureMap3);
