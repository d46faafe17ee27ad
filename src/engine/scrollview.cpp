/*
 * Scrolls by moving the y of an inner group between 0 (top) and the negative minY(). Touches move
 * it directly while dragging; on release they leave either a timed spring back or a velocity,
 * which frame() carries on with at each app update. A drag takes precedence over an animation, and
 * an animation over a glide.
 */
#include "engine/scrollview.h"

#include <algorithm>
#include <cmath>

#include "engine/app.h"
#include "engine/display/shapes.h"
#include "engine/easing.h"
#include "engine/render.h"

namespace eng {

namespace {

constexpr double kFrictionFrameMs = 1000.0 / 60.0;
constexpr double kStopSpeed = 0.01;       // units per ms
constexpr double kSpeedWindowMs = 80;     // how far back a release looks for the drag's speed
constexpr double kSpringBackMs = 300;

}  // namespace

Ref<ScrollView> ScrollView::make(Group& parent, const ScrollViewProps& p) {
  auto sv = std::shared_ptr<ScrollView>(new ScrollView);
  sv->name = p.name;
  sv->x = p.left;
  sv->y = p.top;
  sv->anchorX = sv->anchorY = 0;
  sv->width = p.width;
  sv->height = p.height;
  sv->friction = p.friction;
  sv->scrollHeight_ = p.scrollHeight;
  // The background takes the touches that fall between rows.
  sv->rect({.w = p.width, .h = p.height, .anchorX = 0, .anchorY = 0, .fill = p.background});
  sv->content_ = std::static_pointer_cast<Group>(sv->group().weak().lock());
  sv->onTouch([raw = sv.get()](const TouchEvent& e) { return raw->onTouchEvent(e); });
  std::weak_ptr<ScrollView> weak = sv;
  // The app's update list gets a weak pointer, so the subscription does not keep the view alive,
  // and a removed view stops moving.
  sv->frameSub_ = app().onUpdate([weak](double dt) {
    if (auto s = weak.lock(); s && !s->removed()) s->frame(dt);
  });
  parent.insert(Ref<DisplayObject>(std::static_pointer_cast<DisplayObject>(sv)));
  return Ref<ScrollView>(sv);
}

ScrollView::~ScrollView() { frameSub_.remove(); }

double ScrollView::scrollY() const { return content_->y; }

void ScrollView::setY(double y) { content_->y = y; }

// A height of 400 with 1000 of content gives -600. Content of 300, or a scroll height of 0, gives
// 0, and there is nothing to scroll.
double ScrollView::minY() const {
  double h = scrollHeight_ > 0 ? scrollHeight_ : height;
  return std::min(0.0, height - h);
}

// Ends any glide. The target is not clamped here, so a caller that wants to stay within the ends
// clamps it first, as the release code does.
void ScrollView::scrollTo(double y, double timeMs) {
  velocity_ = 0;
  if (timeMs <= 0) {
    animating_ = false;
    setY(y);
    return;
  }
  animating_ = true;
  animFrom_ = scrollY();
  animTo_ = y;
  animStart_ = app().now();
  animTime_ = timeMs;
}

bool ScrollView::boxContains(double px, double py) const {
  Vec2 p = contentToLocal({px, py});
  return p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height;
}

// Takes over a touch as a drag already under way, without the threshold. Measuring from the
// touch's present position keeps the content from jumping.
void ScrollView::takeFocus(const TouchEvent& e) {
  app().input().setFocus(Ref<DisplayObject>(shared_from_this()), e.id);
  tracking_ = dragging_ = true;
  touchId_ = e.id;
  startTouchY_ = e.y;
  startY_ = scrollY();
  velocity_ = 0;
  animating_ = false;
  sampleY_ = lastY_ = e.y;
  sampleT_ = lastT_ = app().now();
}

bool ScrollView::onTouchEvent(const TouchEvent& e) {
  double now = app().now();
  if (e.phase == Phase::began) {
    tracking_ = true;
    dragging_ = false;
    touchId_ = e.id;
    startTouchY_ = e.y;
    startY_ = scrollY();
    // A new touch stops a glide or an animation where it stands.
    velocity_ = 0;
    animating_ = false;
    sampleY_ = lastY_ = e.y;
    sampleT_ = lastT_ = now;
    return true;
  }
  // Moves and releases of other fingers are ignored.
  if (!tracking_ || e.id != touchId_) return true;
  if (e.phase == Phase::moved) {
    if (!dragging_ && std::abs(e.y - startTouchY_) > kDragThreshold) {
      // From here on the touch is a drag: it stays with the view and taps nothing. The content
      // catches up with the finger, so that a drag that comes back ends where it began.
      dragging_ = true;
      app().input().setFocus(Ref<DisplayObject>(shared_from_this()), e.id);
    }
    if (dragging_) {
      // Worked out from the start of the drag, not added up move by move, so the halving below
      // does not accumulate. From -100, a pull of 160 gives 60, shown as 30; with minY() at -600,
      // a result of -700 is shown as -650.
      double y = startY_ + (e.y - startTouchY_);
      // Past either end the content follows the finger at half the pace.
      if (y > 0) y /= 2;
      else if (y < minY()) y = minY() + (y - minY()) / 2;
      setY(y);
      // Once the sample is over 80 ms old, the previous move replaces it. With a sample at 0 and
      // moves at 60 and 90 ms, the third event makes the one at 60 the sample, so the speed
      // reflects the recent motion.
      if (now - sampleT_ > kSpeedWindowMs) {
        sampleY_ = lastY_;
        sampleT_ = lastT_;
      }
      lastY_ = e.y;
      lastT_ = now;
    }
    return true;
  }
  // Ended or cancelled.
  tracking_ = false;
  if (!dragging_) return true;
  dragging_ = false;
  double y = scrollY();
  if (y > 0 || y < minY()) {
    scrollTo(std::clamp(y, minY(), 0.0), kSpringBackMs);
  } else if (e.phase == Phase::ended && now > sampleT_) {
    velocity_ = (e.y - sampleY_) / (now - sampleT_);
    if (std::abs(velocity_) < kStopSpeed) velocity_ = 0;
  }
  return true;
}

void ScrollView::frame(double dtMs) {
  if (dragging_) return;
  if (animating_) {
    double t = animTime_ > 0 ? std::clamp((app().now() - animStart_) / animTime_, 0.0, 1.0) : 1.0;
    setY(animFrom_ + (animTo_ - animFrom_) * ease(Ease::outCubic, t));
    if (t >= 1) animating_ = false;
    return;
  }
  if (velocity_ == 0) return;
  double y = scrollY() + velocity_ * dtMs;
  // friction is the factor kept per sixtieth of a second. At 0.9, a frame twice as long keeps
  // 0.81, so the slowing does not depend on the frame rate.
  velocity_ *= std::pow(friction, dtMs / kFrictionFrameMs);
  // A glide stops at the end without overshooting; only a drag goes past it by touch.
  if (y > 0 || y < minY()) {
    y = std::clamp(y, minY(), 0.0);
    velocity_ = 0;
  }
  if (std::abs(velocity_) < kStopSpeed) velocity_ = 0;
  setY(y);
}

void ScrollView::draw(Renderer& r, const Affine& m, float alpha) {
  // The clip is an upright rectangle, so all four corners are needed in a rotated group. A 100 by
  // 100 view turned 45 degrees gets a clip about 141 wide.
  Vec2 c[4] = {m.apply({0, 0}), m.apply({width, 0}), m.apply({0, height}), m.apply({width, height})};
  double x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  r.pushClip(x0, y0, x1, y1);
  Group::draw(r, m, alpha);
  r.popClip();
}

}  // namespace eng
