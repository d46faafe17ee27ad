/*
 * Runs callbacks on a clock that moves only when advanceTo is called. The scheduler's queue and
 * the handles share each timer's state, so a handle acts by changing that state, and the queue
 * drops cancelled entries at the end of an advance. Timers keeps the handles it gave out so that
 * it can stop, pause or resume them together.
 */
#include "engine/timer.h"

#include <algorithm>

#include "engine/app.h"

namespace eng {

void TimerHandle::cancel() {
  if (s_) s_->cancelled = true;
}

bool TimerHandle::active() const {
  return s_ && !s_->cancelled && (s_->count == 0 || s_->fired < s_->count);
}

void TimerHandle::pause() {
  if (!active() || s_->paused) return;
  s_->paused = true;
  // Only the time left is kept: a timer due at 500 and paused at 300 has 200 left, so resuming at
  // 1000 makes it due at 1200.
  s_->remainingWhenPaused = std::max(0.0, s_->due - s_->scheduler->now());
}

void TimerHandle::resume() {
  if (!active() || !s_->paused) return;
  s_->paused = false;
  s_->due = s_->scheduler->now() + s_->remainingWhenPaused;
}

std::shared_ptr<detail::TimerState> Scheduler::add(double delay, int count, std::function<void(int)> fn) {
  auto s = std::make_shared<detail::TimerState>();
  s->interval = std::max(0.0, delay);
  s->due = now_ + s->interval;
  // A negative count becomes 0, which means endless.
  s->count = std::max(0, count);
  s->seq = nextSeq_++;
  s->fn = std::move(fn);
  s->scheduler = this;
  timers_.push_back(s);
  return s;
}

size_t Scheduler::pending() const {
  return std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->cancelled; });
}

void Scheduler::advanceTo(double time) {
  // Fire the earliest due timer, one at a time, so that callbacks that start or cancel timers
  // see a consistent queue. A repeating timer catches up when a frame spans several periods.
  const unsigned long startedBefore = nextSeq_;
  for (;;) {
    std::shared_ptr<detail::TimerState> next;
    for (const auto& t : timers_) {
      if (t->cancelled || t->paused || t->due > time || t->seq >= startedBefore) continue;
      if (!next || t->due < next->due || (t->due == next->due && t->seq < next->seq)) next = t;
    }
    if (!next) break;
    // The callback sees the clock at its timer's due time, so a timer it starts is measured from
    // there and not from the frame's end.
    now_ = std::max(now_, next->due);
    next->fired++;
    bool done = next->count != 0 && next->fired >= next->count;
    // A finished timer is marked before its callback runs, so active() is already false inside it.
    // A repeating one moves on from its due time: every 10 ms, advanced from 0 to 35, fires at 10,
    // 20 and 30. The step of at least 1 ms lets the loop end for a zero interval.
    if (done) next->cancelled = true;
    else next->due += std::max(next->interval, 1.0);
    auto fn = next->fn;  // the callback may cancel its own timer
    if (done) next->fn = nullptr;
    fn(next->fired);
  }
  now_ = std::max(now_, time);
  std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
}

Timers::Timers() : sched_(&app().scheduler()) {}

TimerHandle Timers::after(double ms, std::function<void()> fn) {
  prune();
  TimerHandle h(sched_->add(ms, 1, [fn = std::move(fn)](int) { fn(); }));
  handles_.push_back(h);
  return h;
}

TimerHandle Timers::every(double ms, int count, std::function<void(int)> fn) {
  prune();
  TimerHandle h(sched_->add(ms, count, std::move(fn)));
  handles_.push_back(h);
  return h;
}

void Timers::cancelAll() {
  for (auto& h : handles_) h.cancel();
  handles_.clear();
}

void Timers::pauseAll() {
  for (auto& h : handles_) h.pause();
}

void Timers::resumeAll() {
  for (auto& h : handles_) h.resume();
}

void Timers::prune() {
  if (handles_.size() > 64) std::erase_if(handles_, [](const TimerHandle& h) { return !h.active(); });
}

}  // namespace eng
