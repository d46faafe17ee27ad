// Tweened transitions of a display object's place, scale, rotation, alpha and size.
// A transition dies with its object: no callback reaches a removed object.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/object.h"
#include "engine/easing.h"

namespace eng {

struct TweenProps {
  double time = 500;
  double delay = 0;
  std::optional<double> x, y, xScale, yScale, rotation, alpha, width, height;
  Ease ease = defaultEase;
};

namespace detail {
struct TweenState;
}

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<detail::TweenState> s) : s_(std::move(s)) {}
  void cancel();
  void pause();
  void resume();
  bool active() const;
  explicit operator bool() const { return s_ != nullptr; }

 private:
  std::shared_ptr<detail::TweenState> s_;
};

enum class TweenMode { to, from, by };

// The app's running transitions, stepped once a frame.
class TweenSystem {
 public:
  std::shared_ptr<detail::TweenState> start(TweenMode mode, const Ref<DisplayObject>& obj,
                                            const TweenProps& p, std::function<void()> done);
  void step(double now);
  size_t running() const;

 private:
  std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

// An owner of transitions, like `Timers`: clearing it cancels everything it started.
class Tweens {
 public:
  Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;
  ~Tweens() { cancelAll(); }

  // To the given values from the current ones.
  TweenHandle to(const Ref<DisplayObject>& obj, const TweenProps& p, std::function<void()> done = {});
  // From the given values back to the current ones (the object jumps to the given values now).
  TweenHandle from(const Ref<DisplayObject>& obj, const TweenProps& p, std::function<void()> done = {});
  // By the given amounts, added to the current values.
  TweenHandle by(const Ref<DisplayObject>& obj, const TweenProps& p, std::function<void()> done = {});

  void cancelAll();
  void pauseAll();
  void resumeAll();
  const std::vector<TweenHandle>& handles() const { return handles_; }

 private:
  TweenHandle add(std::shared_ptr<detail::TweenState> s);
  std::vector<TweenHandle> handles_;
};

}  // namespace eng
