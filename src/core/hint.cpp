#include "core/hint.h"

#include "engine/app.h"

namespace core {
namespace {

constexpr double kFingerSize = 100;
constexpr double kBob = 70;         // units of the outward move
constexpr double kMoveMs = 400;     // each of the outward and the return move

}  // namespace

hint::hint() {
  // Made on the stage, so that it lies above the scene's view and outlives scene changes.
  group = eng::app().stage().group({.name = "hintGroup"});
}

hint::~hint() {
  cleanUP();
  if (group) group->removeSelf();
}

eng::Ref<eng::Image> hint::pass() {
  const double w = eng::app().contentWidth(), h = eng::app().contentHeight();
  return show({"images/fingerright.png", w - 160, h / 2 + 100, 0, kBob, 0, 800});
}

eng::Ref<eng::Image> hint::clue() {
  const double h = eng::app().contentHeight();
  return show({"images/fingerdown.png", 240, h - 160, 0, 0, kBob, 900});
}

eng::Ref<eng::Image> hint::clue2() {
  const double w = eng::app().contentWidth(), h = eng::app().contentHeight();
  return show({"images/fingerdown.png", w / 2, h - 140, 0, 0, kBob, 900});
}

eng::Ref<eng::Image> hint::time() {
  const double w = eng::app().contentWidth(), h = eng::app().contentHeight();
  return show({"images/fingerdown.png", w - 240, h - 160, 0, 0, kBob, 900});
}

eng::Ref<eng::Image> hint::button() {
  const double h = eng::app().contentHeight();
  return show({"images/fingerdown.png", 220, h - 220, 45, -kBob, kBob, 900});
}

eng::Ref<eng::Image> hint::map() {
  const double h = eng::app().contentHeight();
  return show({"images/fingerdown.png", 440, h - 160, 0, 0, kBob, 900});
}

eng::Ref<eng::Image> hint::show(const Pointer& p) {
  // One finger at a time: a caller that shows another without removing the first would leave
  // an orphan bobbing for ever, so the old one goes first.
  cleanUP();
  group->toFront();
  finger = group->image(p.picture, {.w = kFingerSize, .h = kFingerSize, .x = p.x, .y = p.y,
                                    .rotation = p.rotation, .name = "hintFinger"});
  // The finger stands still until the first firing, one period after it appears.
  const double dx = p.dx, dy = p.dy;
  bobTimer_ = timers_.every(p.period, 0, [this, dx, dy](int) { bob(dx, dy); });
  return finger;
}

void hint::bob(double dx, double dy) {
  if (!finger) return;
  // Each move starts where the finger is; a return move still running is cut short.
  back_.cancel();
  outward_ = tweens_.by(finger, {.time = kMoveMs, .x = dx, .y = dy, .ease = eng::Ease::outBack}, [this, dx, dy] {
    outward_.cancel();
    if (!finger) return;
    back_ = tweens_.by(finger, {.time = kMoveMs, .x = -dx, .y = -dy, .ease = eng::Ease::outBack});
  });
}

void hint::cleanUP() {
  bobTimer_.cancel();
  outward_.cancel();
  back_.cancel();
  bobTimer_ = {};
  outward_ = {};
  back_ = {};
  timers_.cancelAll();
  tweens_.cancelAll();
  if (finger) finger->removeSelf();
  finger.reset();
}

}  // namespace core
