/*
 * Moves numeric fields of display objects from one value to another over time. start turns the
 * given properties into channels and queues the shared state; step, called with the clock time,
 * works out the progress and writes each channel's field, then calls the done callback at the end.
 * Handles change the same state, and step removes entries that are cancelled, finished or without
 * an object. Tweens groups the handles of one owner.
 */
#include "engine/tween.h"

#include <algorithm>

#include "engine/app.h"

namespace eng {
namespace detail {

// The system's list and the handles share this state. The object is held weakly, so a running
// transition does not keep it alive.
struct TweenState {
  std::weak_ptr<DisplayObject> obj;
  TweenMode mode = TweenMode::to;
  TweenProps props;
  std::function<void()> done;
  double startAt = 0;  // clock time the tween begins moving (after its delay)
  bool started = false, cancelled = false, finished = false, paused = false;
  double pausedAt = 0;
  // The pointer to member names the field to write, which lets one loop serve every property.
  struct Channel {
    double DisplayObject::*field;
    double from = 0, to = 0;
    double target = 0;  // the value given in the props
  };
  std::vector<Channel> channels;
};

}  // namespace detail

namespace {

using Field = double DisplayObject::*;

// Properties left unset get no channel, so other code may change those fields during the
// transition.
void collect(const TweenProps& p, std::vector<detail::TweenState::Channel>& out) {
  struct F { const std::optional<double>& v; Field f; } fields[] = {
      {p.x, &DisplayObject::x},           {p.y, &DisplayObject::y},
      {p.xScale, &DisplayObject::xScale}, {p.yScale, &DisplayObject::yScale},
      {p.rotation, &DisplayObject::rotation}, {p.alpha, &DisplayObject::alpha},
      {p.width, &DisplayObject::width},   {p.height, &DisplayObject::height}};
  for (auto& f : fields)
    if (f.v) out.push_back({f.f, 0, 0, *f.v});
}

bool alive(const std::shared_ptr<DisplayObject>& o) { return o && !o->removed(); }

}  // namespace

void TweenHandle::cancel() {
  if (s_) s_->cancelled = true;
}

// Expiry alone is tested here: an object that is removed but still referenced counts as active
// until a step cancels its transition.
bool TweenHandle::active() const { return s_ && !s_->cancelled && !s_->finished && !s_->obj.expired(); }

void TweenHandle::pause() {
  if (!active() || s_->paused) return;
  s_->paused = true;
  s_->pausedAt = app().now();
}

void TweenHandle::resume() {
  if (!active() || !s_->paused) return;
  s_->paused = false;
  // Moving the start by the length of the pause keeps the progress. With start 1000 and time 500,
  // a pause from 1200 to 1700 moves the start to 1500, and both moments stand at 0.4.
  s_->startAt += app().now() - s_->pausedAt;
}

std::shared_ptr<detail::TweenState> TweenSystem::start(TweenMode mode, const Ref<DisplayObject>& ref,
                                                       const TweenProps& p, std::function<void()> done) {
  auto s = std::make_shared<detail::TweenState>();
  s->obj = ref.weak();
  s->mode = mode;
  s->props = p;
  s->done = std::move(done);
  s->startAt = app().now() + std::max(0.0, p.delay);
  collect(p, s->channels);
  auto obj = ref.weak().lock();
  if (mode == TweenMode::from && alive(obj)) {
    // The object jumps to the given values now and moves back to where it was.
    for (auto& c : s->channels) {
      // The current value must be read before the jump overwrites it, as it is where the
      // transition ends.
      c.to = (*obj).*c.field;
      (*obj).*c.field = c.target;
    }
  }
  tweens_.push_back(s);
  return s;
}

void TweenSystem::step(double now) {
  // A done callback may start transitions and so change tweens_. Walking a copy keeps the loop
  // valid, and new entries wait for the next step.
  auto list = tweens_;
  for (auto& s : list) {
    if (s->cancelled || s->finished || s->paused) continue;
    auto obj = s->obj.lock();
    if (!alive(obj)) {
      // Cancelling here drops the transition without calling done.
      s->cancelled = true;
      continue;
    }
    if (now < s->startAt) continue;
    // Start values are read on the first step after the delay, so changes made to the object
    // meanwhile count. With x at 10 by then, `by` 5 ends at 15.
    if (!s->started) {
      s->started = true;
      for (auto& c : s->channels) {
        double cur = (*obj).*c.field;
        switch (s->mode) {
          case TweenMode::to: c.from = cur; c.to = c.target; break;
          case TweenMode::from: c.from = c.target; break;  // c.to set at start
          case TweenMode::by: c.from = cur; c.to = cur + c.target; break;
        }
      }
    }
    // Without a positive time, the first step goes straight to the end.
    double t = s->props.time > 0 ? (now - s->startAt) / s->props.time : 1;
    double k = ease(s->props.ease, std::min(1.0, t));
    // The last step lands exactly on the end values, whatever the easing curve returns there.
    if (t >= 1) k = 1;
    for (auto& c : s->channels) (*obj).*c.field = c.from + (c.to - c.from) * k;
    if (t >= 1) {
      s->finished = true;
      if (s->done) {
        // Moving the callback out releases what it captured after the call, even if a handle still
        // holds the state.
        auto fn = std::move(s->done);
        fn();
      }
    }
  }
  std::erase_if(tweens_, [](auto& s) { return s->cancelled || s->finished || s->obj.expired(); });
}

size_t TweenSystem::running() const {
  return std::count_if(tweens_.begin(), tweens_.end(), [](auto& s) { return !s->cancelled && !s->finished; });
}

Tweens::Tweens() = default;

TweenHandle Tweens::add(std::shared_ptr<detail::TweenState> s) {
  if (handles_.size() > 64) std::erase_if(handles_, [](const TweenHandle& h) { return !h.active(); });
  TweenHandle h(std::move(s));
  handles_.push_back(h);
  return h;
}

TweenHandle Tweens::to(const Ref<DisplayObject>& o, const TweenProps& p, std::function<void()> done) {
  return add(app().tweenSystem().start(TweenMode::to, o, p, std::move(done)));
}

TweenHandle Tweens::from(const Ref<DisplayObject>& o, const TweenProps& p, std::function<void()> done) {
  return add(app().tweenSystem().start(TweenMode::from, o, p, std::move(done)));
}

TweenHandle Tweens::by(const Ref<DisplayObject>& o, const TweenProps& p, std::function<void()> done) {
  return add(app().tweenSystem().start(TweenMode::by, o, p, std::move(done)));
}

void Tweens::cancelAll() {
  for (auto& h : handles_) h.cancel();
  handles_.clear();
}

void Tweens::pauseAll() {
  for (auto& h : handles_) h.pause();
}

void Tweens::resumeAll() {
  for (auto& h : handles_) h.resume();
}

}  // namespace eng
