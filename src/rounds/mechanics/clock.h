// `roundClock`: the 60-step round clock in the bottom-right button place of `GUI`.
//
// Position p runs from 1 to 61; `GUI` `clocks[p]` is the face shown, so position 1 shows "60" and
// position 61 shows "0". Step k (the k-th firing of the clock timer) moves the clock from k to
// k + 1; step 60 is time-up. The countdown sound (and the alarm clock, where the round has one)
// starts at the countdown step c = ceil((60 T - 4500) / T), at most 4500 ms before time-up; a
// tick of 75 ms or less has none.
#pragma once
#include <functional>
#include <optional>

#include "engine/display/image.h"
#include "engine/timer.h"
#include "engine/tween.h"
#include "engine/types.h"

namespace rounds {

class RoundScene;

inline constexpr int kClockSteps = 60;
inline constexpr int kLastPosition = 61;

// The countdown step of a tick length: ceil((60 T - 4500) / T). Below 1 means no countdown.
int countdownStep(double tickMs);

struct ClockOptions {
  double tick = 1000;        // ms per step
  // Firings of the clock timer. The question round starts it with 61; step 60 stops it anyway,
  // so no firing beyond time-up ever happens.
  int firings = kClockSteps;
  // Channel of "sounds/countdown.ogg" (0: the round plays no countdown sound).
  int countdownChannel = 0;
  // Where the alarm clock stands ("images/alarm.png" 100 x 130, made at alpha 0 and scale 4);
  // none: the countdown sound plays alone (prize wheel, puzzles, shop and arcade games).
  std::optional<eng::Vec2> alarmAt;
  // False skips the countdown even where the tick has one (the fast ladder).
  bool countdown = true;
  // Word rounds: `stoneWheel2` covers the clock at entry and step 1 uncovers it. Otherwise the
  // cover is hidden at configure time, so face "60" shows from the start.
  bool coverUntilFirstStep = false;
  // The round's own events of step k (1..60), after the face has moved (face 60 - k shows).
  std::function<void(int k)> onStep;
  // Step 60 with the item undecided: the alarm clock has stopped and a tutorial pointer has been
  // removed; the round runs its time-up (a life lost, a wrong answer, the wheel spinning itself).
  std::function<void()> onTimeUp;
};

class RoundClock {
 public:
  explicit RoundClock(RoundScene& scene) : scene_(scene) {}

  // Sets the round's parameters and, where asked, builds the alarm clock. Call once at entry.
  void configure(ClockOptions o);
  const ClockOptions& options() const { return opts_; }
  // The countdown step of this round's tick (0 when it has none or it is switched off).
  int countdownAt() const;

  // Start: any running clock timer is cancelled first, p = 1 (face "60"), the alarm clock is
  // stopped, and the timer starts for a full run.
  void start();
  // Stop: cancels the clock timer; no further step fires. Whatever decides the item calls it.
  void stop();
  void pause();
  void resume();
  bool running() const;
  // The clock timer (for the suspend hooks); empty while none has started.
  eng::TimerHandle timer() const { return timer_; }

  // Position 1..61, and the steps still to run (61 - p).
  int position() const { return p_; }
  int stepsLeft() const { return kLastPosition - p_; }
  // Shows the face of position q (all others hidden) and makes it the position.
  void setPosition(int q);
  // One face on (p -> p + 1), as a step or a paid step does; does nothing at 61.
  void advanceFace();
  // A step beside the timer's own (a penalty step): the same step at the current position, with
  // the countdown when it begins at the countdown step, the round's step events and time up.
  // Does nothing while the clock is stopped.
  void extraStep();

  // The extra-time run-back: a timer every 2000 / p ms with p - 1 firings moves the clock back one
  // face each, so it stands at "60" after about 2000 ms; `done` runs after the last. At p = 1
  // nothing runs and `done` is called at once. A run-back still going is cancelled first.
  void runBack(std::function<void()> done = {});
  void cancelRunBack();
  bool runningBack() const;

  // The alarm clock: started at the countdown step (fades in, rocks every 600 ms); stopped at
  // step 1, at every start, at time-up, and by the round on a solve or when it moves on.
  void startAlarm();
  void stopAlarm();
  bool alarmRinging() const;
  eng::Ref<eng::Image> alarm() const { return alarm_; }

  // The clean-up: timers cancelled, alarm stopped, every face hidden but "60".
  void cleanUp();

 private:
  void fire(int k);
  void step(int k, int at);
  RoundScene& scene_;
  ClockOptions opts_;
  bool configured_ = false;
  int p_ = 1;
  eng::TimerHandle timer_, runBack_, rock_;
  eng::TweenHandle alarmFade_, alarmTilt_;
  eng::Ref<eng::Image> alarm_;
  bool ringing_ = false;
  bool running_ = false;  // started and not yet stopped or timed out
};

}  // namespace rounds
