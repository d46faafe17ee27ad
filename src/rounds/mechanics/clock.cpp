/*
 * Counts a round down face by face on a repeating timer and runs the round's callbacks, the alarm
 * picture and the reverse run beside it. Each firing passes through fire, which guards the run,
 * then step, which may ring the countdown, moves the face and calls onStep and, at the last face,
 * onTimeUp. extraStep enters the same step without the timer, so firing number and position can
 * drift apart; p_ decides countdown and end. start reads tick and firings from the options that
 * configure stored, so configure comes first.
 */
#include "rounds/mechanics/clock.h"

#include <cmath>

#include "core/gui/GUI.h"
#include "rounds/mechanics/round.h"

namespace rounds {

int countdownStep(double tickMs) {
  if (tickMs <= 0) return 0;
  // With a 1000 ms tick, (60000 - 4500) / 1000 = 55.5 gives step 56, which fires 4000 ms before
  // step 60.
  return static_cast<int>(std::ceil((kClockSteps * tickMs - 4500) / tickMs));
}

void RoundClock::configure(ClockOptions o) {
  opts_ = std::move(o);
  configured_ = true;
  if (opts_.alarmAt && !alarm_)
    alarm_ = scene_.view().image("images/alarm.png", {.w = 100, .h = 130, .x = opts_.alarmAt->x, .y = opts_.alarmAt->y,
                                                      .alpha = 0, .xScale = 4, .yScale = 4, .name = "alarmClock"});
  if (auto* gui = core::GUI(); gui && gui->stoneWheel2) gui->stoneWheel2->isVisible = opts_.coverUntilFirstStep;
}

int RoundClock::countdownAt() const {
  if (!opts_.countdown) return 0;
  int c = countdownStep(opts_.tick);
  // A 50 ms tick gives -30, returned as 0, which matches no position since positions begin at 1.
  return c >= 1 ? c : 0;
}

void RoundClock::start() {
  timer_.cancel();
  setPosition(1);
  stopAlarm();
  // fire ends the run when this flag is down, so it goes up before the first firing.
  running_ = true;
  timer_ = scene_.timers.every(opts_.tick, opts_.firings, [this](int k) { fire(k); });
}

void RoundClock::stop() {
  timer_.cancel();
  running_ = false;
}
void RoundClock::pause() { timer_.pause(); }
void RoundClock::resume() { timer_.resume(); }
bool RoundClock::running() const { return running_; }

void RoundClock::setPosition(int q) {
  if (q < 1) q = 1;
  if (q > kLastPosition) q = kLastPosition;
  p_ = q;
  if (auto* gui = core::GUI())
    for (int i = 1; i <= kLastPosition; ++i)
      if (gui->clocks[i]) gui->clocks[i]->isVisible = i == q;
}

void RoundClock::advanceFace() {
  if (p_ >= kLastPosition) return;
  if (auto* gui = core::GUI()) {
    if (gui->clocks[p_]) gui->clocks[p_]->isVisible = false;
    if (gui->clocks[p_ + 1]) gui->clocks[p_ + 1]->isVisible = true;
  }
  // Outside the GUI test, so the clock still counts and times out when there is no GUI.
  ++p_;
}

void RoundClock::fire(int k) {
  // Step 60 always ends the run: a timer started with 61 firings never fires a 61st time.
  if (!running_ || k > kClockSteps || p_ >= kLastPosition) {
    stop();
    return;
  }
  if (k == 1) {
    if (opts_.coverUntilFirstStep)
      if (auto* gui = core::GUI(); gui && gui->stoneWheel2) gui->stoneWheel2->isVisible = false;
    stopAlarm();
  }
  // The countdown goes by the position the step begins at: k, unless extra steps have run.
  step(k, p_);
}

// Step k that begins at position `at`: the countdown at the countdown step, the face on, the
// round's step events, and time up at the last face.
void RoundClock::step(int k, int at) {
  if (int c = countdownAt(); c > 0 && at == c) {
    if (opts_.countdownChannel > 0) scene_.playOn("sounds/countdown.ogg", opts_.countdownChannel);
    startAlarm();
  }
  advanceFace();
  if (opts_.onStep) opts_.onStep(k);
  // onStep may have stopped the clock by deciding the item; running_ is then false and time up is
  // skipped.
  if (p_ >= kLastPosition && running_) {
    // Stopped before onTimeUp, so a clock started inside that callback is not cancelled here.
    stop();
    stopAlarm();
    scene_.tutorial.remove();
    if (opts_.onTimeUp) opts_.onTimeUp();
  }
}

void RoundClock::extraStep() {
  if (running_ && p_ < kLastPosition) step(p_, p_);
}

void RoundClock::runBack(std::function<void()> done) {
  cancelRunBack();
  if (p_ <= 1) {
    if (done) done();
    return;
  }
  // Fixed now because p_ falls during the run: from 41, 40 firings come 2000 / 41 = 48.8 ms apart.
  const int steps = p_ - 1;
  runBack_ = scene_.timers.every(2000.0 / p_, steps, [this, steps, done = std::move(done)](int k) {
    if (p_ > 1) {
      if (auto* gui = core::GUI()) {
        if (gui->clocks[p_]) gui->clocks[p_]->isVisible = false;
        if (gui->clocks[p_ - 1]) gui->clocks[p_ - 1]->isVisible = true;
      }
      --p_;
    }
    if (k == steps && done) done();
  });
}

void RoundClock::cancelRunBack() { runBack_.cancel(); }
bool RoundClock::runningBack() const { return runBack_ && runBack_.active(); }

void RoundClock::startAlarm() {
  if (!alarm_) return;
  ringing_ = true;
  alarm_->toFront();
  alarmFade_.cancel();
  alarmFade_ = scene_.tweens.to(alarm_, {.time = 1000, .xScale = 1, .yScale = 1, .alpha = 1, .ease = eng::Ease::outBounce});
  rock_.cancel();
  rock_ = scene_.timers.every(600, 0, [this](int k) {
    if (!alarm_) return;
    const bool left = k % 2 == 1;
    alarmTilt_.cancel();
    alarmTilt_ = scene_.tweens.to(alarm_, {.time = 250,
                              .xScale = left ? 1.2 : 1.0,
                              .yScale = left ? 1.2 : 1.0,
                              .rotation = left ? -45.0 : 45.0,
                              .ease = eng::Ease::outBounce});
  });
}

void RoundClock::stopAlarm() {
  // The timer and tweens go first, or a running one would overwrite the values reset below.
  rock_.cancel();
  alarmFade_.cancel();
  alarmTilt_.cancel();
  ringing_ = false;
  if (!alarm_) return;
  alarm_->alpha = 0;
  alarm_->xScale = alarm_->yScale = 4;
  alarm_->rotation = 0;
}

bool RoundClock::alarmRinging() const { return ringing_; }

void RoundClock::cleanUp() {
  stop();
  runBack_.cancel();
  stopAlarm();
  if (auto* gui = core::GUI()) gui->showFullClock();
  p_ = 1;
}

}  // namespace rounds
