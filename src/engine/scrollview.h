// A vertically scrolling container: a box on screen through which a taller content group is seen.
//
// Objects go into `content()`, placed from the box's top-left corner. A drag scrolls the content
// (and, once it has moved a few units, takes the touch so that the row under the finger is not
// tapped); on release the content runs on with the drag's speed and slows by `friction` every
// sixtieth of a second. There is no scroll bar and no horizontal scrolling. Content outside the
// box is clipped and takes no touches.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/object.h"
#include "engine/events.h"

namespace eng {

struct ScrollViewProps {
  double left = 0, top = 0, width = 0, height = 0;
  double scrollHeight = 0;    // the content's height; 0: the box's height
  double friction = 0.972;
  Color background{0, 0, 0, 0};  // transparent unless given
  std::string name;
};

class ScrollView : public Group {
 public:
  // The smallest drag, in content units, that scrolls instead of tapping.
  static constexpr double kDragThreshold = 10;

  // Makes a scroll view on top of `parent`.
  static Ref<ScrollView> make(Group& parent, const ScrollViewProps& p);
  ~ScrollView() override;

  Group& content() { return *content_; }
  Ref<Group> contentRef() const { return Ref<Group>(content_); }

  double viewWidth() const { return width; }
  double viewHeight() const { return height; }
  double friction = 0.972;
  void setScrollHeight(double h) { scrollHeight_ = h; }
  double scrollHeight() const { return scrollHeight_; }

  // The content's vertical offset from the box's top: 0 at the start, negative once the content
  // has moved up. `scrollTo` takes the content there (over `timeMs`, easing out) without
  // holding it to the scroll height; drags and momentum stay within it.
  void scrollTo(double y, double timeMs = 0);
  double scrollY() const;
  bool moving() const { return velocity_ != 0 || animating_ || dragging_; }

  // For a row that handles touches itself: hands the touch to the scroll view so that a drag
  // that starts on the row scrolls.
  void takeFocus(const TouchEvent& e);

  // True when a content-space point lies inside the box.
  bool boxContains(double x, double y) const;

  void draw(Renderer& r, const Affine& m, float alpha) override;
  const char* kind() const override { return "scrollView"; }

  bool clipsChildren() const override { return true; }
  // Rows clipped away by the box take no touches.
  bool childrenHittableAt(Vec2 local) const override {
    return local.x >= 0 && local.x <= width && local.y >= 0 && local.y <= height;
  }

 private:
  ScrollView() = default;
  bool onTouchEvent(const TouchEvent& e);
  void frame(double dtMs);
  double minY() const;
  void setY(double y);
  std::shared_ptr<Group> content_;
  double scrollHeight_ = 0;
  Subscription frameSub_;
  // The drag under way.
  bool tracking_ = false, dragging_ = false;
  int touchId_ = 0;
  double startTouchY_ = 0, startY_ = 0;
  double sampleY_ = 0, sampleT_ = 0;  // an earlier point of the drag, for its speed
  double lastY_ = 0, lastT_ = 0;
  double velocity_ = 0;  // units per ms
  // scrollTo over time.
  bool animating_ = false;
  double animFrom_ = 0, animTo_ = 0, animStart_ = 0, animTime_ = 0;
};

}  // namespace eng
