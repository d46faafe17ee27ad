// Timers on the frame clock. A `Timers` owns the timers started through it and cancels them all
// when it is cleared or destroyed, so a callback never outlives its owner.
#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Scheduler;

namespace detail {
struct TimerState {
  double due = 0;        // clock time of the next firing
  double interval = 0;   // ms between firings
  int count = 1;         // firings wanted; 0 = endless
  int fired = 0;
  bool cancelled = false;
  bool paused = false;
  double remainingWhenPaused = 0;
  unsigned long seq = 0;  // creation order breaks ties between timers due together
  std::function<void(int)> fn;
  Scheduler* scheduler = nullptr;
};
}  // namespace detail

// A handle that goes stale safely: cancelling a finished timer does nothing.
class TimerHandle {
 public:
  TimerHandle() = default;
  explicit TimerHandle(std::shared_ptr<detail::TimerState> s) : s_(std::move(s)) {}
  void cancel();
  void pause();
  void resume();
  bool active() const;  // not cancelled and firings left
  bool paused() const { return s_ && s_->paused; }
  int fired() const { return s_ ? s_->fired : 0; }
  explicit operator bool() const { return s_ != nullptr; }

 private:
  friend class Scheduler;
  std::shared_ptr<detail::TimerState> s_;
};

// The clock's timer queue. One per app; driven by the frame loop.
class Scheduler {
 public:
  double now() const { return now_; }
  std::shared_ptr<detail::TimerState> add(double delay, int count, std::function<void(int)> fn);
  // Moves the clock to `time` and fires every timer due by then, in time order. Timers started
  // by those callbacks wait for the next advance, so a chain of short timers cannot hold a frame.
  void advanceTo(double time);
  size_t pending() const;

 private:
  double now_ = 0;
  unsigned long nextSeq_ = 0;
  std::vector<std::shared_ptr<detail::TimerState>> timers_;
};

class Timers {
 public:
  Timers();
  explicit Timers(Scheduler& s) : sched_(&s) {}
  ~Timers() { cancelAll(); }
  Timers(const Timers&) = delete;
  Timers& operator=(const Timers&) = delete;

  // Once after `ms`.
  TimerHandle after(double ms, std::function<void()> fn);
  // Every `ms`, `count` times (0 = endlessly); the callback gets the firing number from 1.
  TimerHandle every(double ms, int count, std::function<void(int)> fn);

  void cancelAll();
  void pauseAll();
  void resumeAll();
  // The handles started through this owner, oldest first (finished ones included until cleared).
  const std::vector<TimerHandle>& handles() const { return handles_; }

 private:
  void prune();
  Scheduler* sched_;
  std::vector<TimerHandle> handles_;
};

}  // namespace eng
