// `puzzleRound5`: the tower of stones. The blocks stand widest at the bottom on the left stand and
// must be rebuilt on the right one, a block at a time, never on a narrower block. A nine-second
// intro shows the task before the clock starts; the reset button puts the tower back at the start.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/gui/GUI.h"
#include "engine/display/shapes.h"
#include "puzzles/frame.h"
#include "puzzles/puzzleRound5/rules.h"
#include "puzzles/rules.h"

namespace puzzles {
namespace {

using tower::Tower;

constexpr int kBeepChannel = 9, kClickChannel = 10, kLiftChannel = 11, kLandChannel = 12;
constexpr double kLeg = 250;  // each lift, carry and lowering
constexpr double kIntro = 9000;

class TowerOfStones : public PuzzleRound {
 protected:
  PuzzleOptions puzzleOptions() override {
    return {.info = "TAP A STAND",
            .tick = tower::tickFor(roundPyramid(gd().multiDiff, gd().difficultyLevel)),
            .par = 15,
            .moneyFactor = 10,
            .intro = kIntro,
            .channels = 12,
            .leftSlot = LeftSlot::resetButton,
            .greenResetAtEnd = true};
  }
  void buildPuzzle() override;
  void inputChanged(bool on) override;
  void clockStarted() override;
  std::vector<std::string> puzzleMoves() override;

 private:
  enum class State { idle, holding, moving, returning };

  double standX(int k) { return w() / 2 + std::array<double, 3>{-225, -2, 222}[k - 1]; }
  double placeY(int p) { return h() / 2 + 148 - 26 * (p - 1); }
  double liftY() { return h() / 2 - 90; }
  void intro();
  void drop(const eng::Ref<eng::Image>& img, double x, double y, double delay);
  void tapStand(int k);
  void lift(int k);
  void moveTo(int d);
  void landed(int b, int d);
  void sendBack(int b, int p, int d);
  void reset();
  void showZones(bool shown);
  // A step of the move in flight; a reset cancels them all.
  void step(double ms, std::function<void()> fn) { moveSteps_.push_back(timers.after(ms, std::move(fn))); }
  void glide(int b, const eng::TweenProps& p) { moveTweens_.push_back(tweens.to(blocks_[b], p)); }

  Tower tower_;
  State state_ = State::idle;
  int held_ = 0, source_ = 0;
  std::array<eng::Ref<eng::Image>, tower::kWidest + 1> blocks_;
  std::array<eng::Ref<eng::Rect>, tower::kStands + 1> zones_;
  eng::Ref<eng::Image> heading_, from_, to_, go_, fingerLeft_, fingerRight_;
  std::vector<eng::TimerHandle> moveSteps_;
  std::vector<eng::TweenHandle> moveTweens_;
};

void TowerOfStones::buildPuzzle() {
  sfx("sounds/stoneUp.ogg");
  sfx("sounds/stoneDown.ogg");
  const double cx = w() / 2, cy = h() / 2;
  tower_ = tower::start(tower::blockCount(pyramid()));
  view().image("images/puzzle4Frame.png", {.w = 1017, .h = 641, .x = cx, .y = cy, .name = "towerBoard"});
  for (int b = tower::narrowest(tower_.n); b <= tower::kWidest; ++b)
    blocks_[b] = view().image("images/stoneBlock" + std::to_string(b) + ".png",
                              {.w = tower::blockWidth(b), .h = 26, .x = standX(1), .y = cy + 18 + 26 * (b - 1),
                               .name = "stoneBlock" + std::to_string(b)});
  for (int k = 1; k <= tower::kStands; ++k) {
    zones_[k] = view().rect({.w = 200, .h = 220, .x = standX(k), .y = cy + 70, .alpha = 0.01,
                             .name = "stand" + std::to_string(k)});
    zones_[k]->onTouch([this, k](const eng::TouchEvent& e) {
      if (inputOn() && e.phase == eng::Phase::ended) tapStand(k);
      return true;
    });
  }
  // The reset button listens from set-up, through the intro, until the round is decided.
  if (auto* gui = core::GUI(); gui && gui->resetButton)
    gui->resetButton->onTouch([this](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended && !decided()) reset();
      return true;
    });
  intro();
}

// The intro's pictures drop in from the top edge, fading in, while the clock waits at full.
void TowerOfStones::intro() {
  const double cx = w() / 2, cy = h() / 2;
  auto make = [this](const std::string& name, double iw, double ih) {
    return view().image("images/" + name + ".png", {.w = iw, .h = ih, .x = w() / 2, .y = 0, .alpha = 0, .name = name});
  };
  heading_ = make("blocksText", 500, 59);
  from_ = make("fromText", 269, 59);
  to_ = make("toText", 210, 59);
  fingerLeft_ = view().image("images/fingerleft.png", {.w = 100, .h = 100, .x = cx - 200, .y = cy, .visible = false, .name = "introFingerLeft"});
  fingerRight_ = view().image("images/fingerright.png", {.w = 100, .h = 100, .x = cx + 200, .y = cy, .visible = false, .name = "introFingerRight"});
  go_ = view().image("images/goText.png", {.w = 376, .h = 229, .x = cx, .y = cy, .alpha = 0, .xScale = 0.1, .yScale = 0.1, .visible = false, .name = "goText"});

  drop(heading_, cx, cy - 90, 500);
  drop(from_, cx - 225, cy + 60, 2500);
  timers.after(2500, [this] { fingerLeft_->isVisible = true; });
  timers.after(5500, [this, cx, cy] {
    tweens.to(from_, {.time = 500, .alpha = 0});
    fingerLeft_->isVisible = false;
    drop(to_, cx + 222, cy + 60, 0);
    fingerRight_->isVisible = true;
  });
  timers.after(7500, [this] {
    for (auto& p : {to_, heading_}) tweens.to(p, {.time = 500, .alpha = 0});
    fingerRight_->isVisible = false;
  });
  timers.after(8000, [this] {
    go_->isVisible = true;
    tweens.to(go_, {.time = 1000, .xScale = 1, .yScale = 1, .alpha = 1, .ease = eng::Ease::outBounce});
  });
}

void TowerOfStones::drop(const eng::Ref<eng::Image>& img, double x, double y, double delay) {
  img->x = x;
  img->y = 0;
  tweens.to(img, {.time = 1000, .delay = delay, .y = y, .alpha = 1, .ease = eng::Ease::outBounce});
}

void TowerOfStones::clockStarted() { tweens.to(go_, {.time = 500, .alpha = 0}); }

// The stand zones listen while the clock runs; a decided round also hides them for good.
void TowerOfStones::inputChanged(bool on) {
  if (!on && decided()) showZones(false);
}

void TowerOfStones::showZones(bool shown) {
  for (int k = 1; k <= tower::kStands; ++k) zones_[k]->isVisible = shown;
}

void TowerOfStones::tapStand(int k) {
  if (state_ == State::idle) lift(k);
  else if (state_ == State::holding) moveTo(k);
}

void TowerOfStones::lift(int k) {
  const int b = tower_.lift(k);
  if (b == 0) return;  // an empty stand: nothing, without a sound
  held_ = b;
  source_ = k;
  state_ = State::holding;
  glide(b, {.time = kLeg, .y = liftY()});
  playOn("sounds/stoneUp.ogg", kLiftChannel);
}

void TowerOfStones::moveTo(int d) {
  const int b = held_;
  state_ = State::moving;
  showZones(false);
  step(300, [this, b, d] { glide(b, {.time = kLeg, .x = standX(d)}); });
  step(600, [this, b, d] {
    const int p = tower_.land(d, b);
    glide(b, {.time = kLeg, .y = placeY(p)});
    playOn("sounds/stoneDown.ogg", kLandChannel);
    step(kLeg, [this, b, d] { landed(b, d); });
  });
}

void TowerOfStones::landed(int b, int d) {
  if (!tower_.legal(d)) {
    sendBack(b, static_cast<int>(tower_.stand(d).size()), d);
    return;
  }
  held_ = 0;
  state_ = State::idle;
  // After a pass or time up a move still under way finishes on screen only.
  if (decided()) return;
  if (d == 3 && tower_.complete()) {
    puzzleSolved();
    return;
  }
  showZones(true);
}

// An illegal landing: the block lifts off the narrower one and goes back to its source.
void TowerOfStones::sendBack(int b, int p, int d) {
  (void)p;
  tower_.lift(d);
  playOn("sounds/negativebeep.ogg", kBeepChannel);
  state_ = State::returning;
  glide(b, {.time = kLeg, .y = liftY()});
  step(300, [this, b] { glide(b, {.time = kLeg, .x = standX(source_)}); });
  step(600, [this, b] {
    const int place = tower_.land(source_, b);
    glide(b, {.time = kLeg, .y = placeY(place)});
    playAnywhere("sounds/stoneDown.ogg");
    step(kLeg, [this] {
      held_ = 0;
      state_ = State::idle;
      if (!decided()) showZones(true);
    });
  });
}

// Every block back in its start place at once. A move in flight is cancelled first, so that its
// later steps cannot set a block down a second time or leave one in the air.
void TowerOfStones::reset() {
  playOn("sounds/click.ogg", kClickChannel);
  for (auto& t : moveSteps_) t.cancel();
  for (auto& t : moveTweens_) t.cancel();
  moveSteps_.clear();
  moveTweens_.clear();
  tower_ = tower::start(tower_.n);
  held_ = source_ = 0;
  state_ = State::idle;
  for (int b = tower::narrowest(tower_.n); b <= tower::kWidest; ++b) {
    blocks_[b]->x = standX(1);
    blocks_[b]->y = h() / 2 + 18 + 26 * (b - 1);
  }
  showZones(true);
}

// Scripted play: the next move of the tower's way to the right stand, the source then the target;
// a held block goes where that way wants it, or back where it came from.
std::vector<std::string> TowerOfStones::puzzleMoves() {
  auto zone = [](int k) { return "stand" + std::to_string(k); };
  if (state_ == State::holding) {
    Tower back = tower_;
    back.land(source_, held_);
    const auto m = tower::nextMove(back);
    return {zone(m && m->from == source_ ? m->to : source_)};
  }
  if (state_ != State::idle) return {};
  const auto m = tower::nextMove(tower_);
  if (!m) return {};
  return {zone(m->from), zone(m->to)};
}

}  // namespace
}  // namespace puzzles

ENG_REGISTER_SCENE("puzzleRound5", puzzles::TowerOfStones);
