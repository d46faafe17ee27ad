/*
 * Shows a modal quit question and carries out the answer in two halves that meet in the visibility
 * of the answer zones. The dialog hides the zone that was touched, and QuitOpener polls for a
 * hidden zone on every frame once its opening delay is over. An opener goes from closed through
 * waiting and checking to closing or quitting, and both of these end in closed again. One timer
 * handle, `pending_`, serves all the delays, since they follow one another.
 */
#include "core/QuitAppExit.h"

#include <algorithm>

#include "core/platform.h"
#include "engine/app.h"
#include "engine/display/image.h"
#include "engine/display/text.h"

namespace core {
namespace {

const eng::Color plaqueBlue{0, 0, 0.2, 1};

}  // namespace

QuitAppExit::QuitAppExit() {
  eng::App& app = eng::app();
  const double w = app.contentWidth(), h = app.contentHeight();
  // Made on the stage, so that it lies above the scene and outlives scene changes.
  exitGroup = app.stage().group({.name = "exitGroup"});
  // Wider and taller than the content area also where it comes to rest 1 % of the content size
  // below its place: on a 4:3 screen 1070 units would leave a strip at the top undimmed.
  backdrop_ = exitGroup->rect({.w = 1625, .h = std::max(1070.0, 1.1 * h), .x = w / 2, .y = h / 2, .alpha = 0.8,
                               .fill = {0.1, 0.1, 0.1, 1}, .name = "exitBackdrop"});
  exitGroup->image("images/messagePlaque.jpg", {.w = 660, .h = 280, .x = w / 2, .y = h / 2, .name = "exitPlaque"});
  exitGroup->text({.text = "PROGRESS HAS BEEN SAVED. QUIT THE APP?", .x = w / 2, .y = h / 2, .w = 600, .h = 200,
                   .size = 40, .align = eng::Align::center, .color = plaqueBlue, .name = "exitQuestion"});
  // The zones are almost transparent touch areas over the plaque. Their `isVisible` doubles as the
  // record of the answer, so nothing else may hide them.
  yesButton = exitGroup->roundedRect({.w = 122, .h = 54, .x = w / 2 - 139, .y = h / 2 + 74, .alpha = 0.01,
                                      .radius = 12, .name = "yesButton"});
  noButton = exitGroup->roundedRect({.w = 123, .h = 54, .x = w / 2 + 129, .y = h / 2 + 74, .alpha = 0.01,
                                     .radius = 12, .name = "noButton"});
  exitGroup->x = 0;
  // The group starts far above its place and drops in: with h = 800 it moves from y = -800 to y =
  // 8.
  exitGroup->y = h - 1600;
  // The entry move runs on the app's transitions, not a scene's, so a scene change keeps it.
  eng::TweenProps drop;
  drop.time = 1000;
  drop.x = w * 0.01;
  drop.y = h * 0.01;
  drop.ease = eng::Ease::outBounce;
  // The handle is kept so that answer() and hideExit() can stop the drop, which would otherwise
  // compete with the exit move for the group's position.
  entry_ = eng::TweenHandle(app.tweenSystem().start(eng::TweenMode::to, exitGroup, drop, {}));
}

void QuitAppExit::activateButtons() {
  // Each listener holds its own reference to its zone, so one lambda serves both answers. The
  // answer counts when the touch ends.
  auto zoneListener = [this](eng::Ref<eng::RoundedRect> zone) {
    return [this, zone](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended) answer(zone);
      return true;
    };
  };
  yesButton->onTouch(zoneListener(yesButton));
  noButton->onTouch(zoneListener(noButton));
  // Nothing below the dialog takes a tap while it is up.
  backdrop_->onTouch([](const eng::TouchEvent& e) {
    return e.phase == eng::Phase::began || e.phase == eng::Phase::ended;
  });
}

void QuitAppExit::answer(const eng::Ref<eng::RoundedRect>& zone) {
  entry_.cancel();  // the dialog stays where the answer caught it
  // Both zones lose their listeners at the first answer, so a later tap cannot hide the other zone
  // as well.
  disarm();
  if (zone) zone->isVisible = false;
}

void QuitAppExit::disarm() {
  if (yesButton) yesButton->clearTouchListeners();
  if (noButton) noButton->clearTouchListeners();
  if (backdrop_) backdrop_->clearTouchListeners();
}

void QuitAppExit::hideExit() {
  if (!exitGroup) return;
  eng::App& app = eng::app();
  entry_.cancel();
  // The exit move lasts 1000 ms, but the opener calls remVar() after 500 ms. The callback
  // therefore holds its own reference to the group, and can still remove it once `exitGroup` has
  // been reset.
  eng::Ref<eng::Group> group = exitGroup;
  eng::TweenProps away;
  away.time = 1000;
  away.x = app.contentWidth() * 0.01;
  away.y = app.contentHeight() - 1600;
  away.alpha = 0;
  away.ease = eng::Ease::linear;
  app.tweenSystem().start(eng::TweenMode::to, group, away, [group] {
    if (group) group->removeSelf();
  });
}

// Only the references go here; taking the group off the stage is the work of hideExit().
void QuitAppExit::remVar() {
  yesButton.reset();
  noButton.reset();
  exitGroup.reset();
  backdrop_.reset();
}

QuitOpener::QuitOpener(std::function<void()> beforeQuit, std::function<void()> quit)
    : beforeQuit_(std::move(beforeQuit)), quit_(std::move(quit)) {}

QuitOpener::~QuitOpener() {
  // Both callbacks capture this opener and must not run after it is gone.
  frameCheck_.remove();
  pending_.cancel();
}

void QuitOpener::press() {
  // Any state but closed counts as open, including the first 500 ms, when the zones are not yet
  // watched.
  if (state_ != State::closed) {
    quit();
    return;
  }
  QuitAppExit& dialog = QuitAppExit::load();
  dialog.activateButtons();
  dialog.exitGroup->toFront();
  // The zones are raised within the group after the group itself, which puts them above the plaque
  // and the question.
  dialog.yesButton->toFront();
  dialog.noButton->toFront();
  state_ = State::waiting;
  // A tap during this delay is not lost: the zone stays hidden and the first check finds it. A
  // "no" at 200 ms is noticed at about 500 ms, and the dialog is released at about 1000 ms.
  pending_ = appTimer(500, [this] {
    state_ = State::checking;
    frameCheck_ = eng::app().input().onFrame([this](double) { check(); });
  });
}

void QuitOpener::check() {
  // Asked first because load() is also what opens a dialog, as press() uses it.
  if (!QuitAppExit::loaded()) return;
  QuitAppExit& dialog = QuitAppExit::load();
  const bool no = dialog.noButton && !dialog.noButton->isVisible;
  const bool yes = dialog.yesButton && !dialog.yesButton->isVisible;
  if (!no && !yes) return;
  dialog.hideExit();
  // Without this the next frame would find the same hidden zone and start the exit move and the
  // delay again.
  frameCheck_.remove();
  // Should both zones be hidden, "no" wins and the app stays open.
  if (no) {
    state_ = State::closing;
    pending_ = appTimer(500, [this] {
      pending_.cancel();
      if (QuitAppExit::loaded()) QuitAppExit::load().remVar();
      QuitAppExit::unload();
      state_ = State::closed;
    });
  } else {
    state_ = State::quitting;
    pending_ = appTimer(500, [this] { quit(); });
  }
}

// Reached from a second press or from the delay after "yes", so it drops whatever check or timer
// is still pending. The state is closed before `quit_` runs, and no statement follows that call.
// Both functions are tested because calling an empty std::function throws.
void QuitOpener::quit() {
  if (beforeQuit_) beforeQuit_();
  frameCheck_.remove();
  pending_.cancel();
  if (QuitAppExit::loaded()) QuitAppExit::load().remVar();
  QuitAppExit::unload();
  state_ = State::closed;
  if (quit_) quit_();
}

}  // namespace core
