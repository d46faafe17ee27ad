/*
 * Builds, rearranges, searches, hit-tests and draws a tree in which groups own their children
 * through shared pointers and children point back with a plain `parent_`. The order of `children_`
 * is the stacking order, the last being in front. Taking an object out through `detach` or
 * `removeAll` marks its whole subtree as removed, which makes every `Ref` to it stale, while
 * `insert` moves an object without marking it. Positions reach content coordinates by multiplying
 * the transforms of all parents.
 */
#include "engine/display/object.h"

#include <algorithm>

#include "engine/app.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"

namespace eng {

DisplayObject::~DisplayObject() = default;

void DisplayObject::applyProps(const Props& p) {
  x = p.x;
  y = p.y;
  alpha = p.alpha;
  xScale = p.xScale;
  yScale = p.yScale;
  rotation = p.rotation;
  anchorX = p.anchorX;
  anchorY = p.anchorY;
  isVisible = p.visible;
  fill = p.fill;
  name = p.name;
  width = p.w;
  height = p.h;
}

// Nothing clears the flag again, so a removed object cannot return to the tree. Dropping the
// listeners also frees whatever they captured.
void DisplayObject::markRemoved() {
  removed_ = true;
  touchFns_.clear();
  tapFns_.clear();
}

void DisplayObject::removeSelf() {
  // An object without a parent, such as a root, is left as it is and not marked removed.
  if (parent_) parent_->detach(this);
}

// Moves the object to the top (front) or the bottom of its parent's stacking order.
void DisplayObject::restack(bool front) {
  if (!parent_) return;
  auto& v = parent_->children_;
  auto it = std::find_if(v.begin(), v.end(), [this](auto& c) { return c.get() == this; });
  if (it == v.end()) return;
  // Erasing may drop the last owner, so this copy keeps the object alive until it is inserted
  // again.
  auto keep = *it;
  v.erase(it);
  v.insert(front ? v.end() : v.begin(), keep);
}

void DisplayObject::toFront() { restack(true); }

void DisplayObject::toBack() { restack(false); }

Affine DisplayObject::localTransform() const {
  // The rightmost factor acts first: with scale 2, no rotation and position (100, 50), the local
  // point (10, 0) becomes (20, 0) and then (120, 50).
  return Affine::translate(x, y) * Affine::rotate(rotation) * Affine::scale(xScale, yScale);
}

Affine DisplayObject::contentTransform() const {
  Affine m = localTransform();
  for (const Group* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
  return m;
}

Vec2 DisplayObject::contentCenter() const {
  return localToContent({left() + width / 2, top() + height / 2});
}

bool DisplayObject::shown() const {
  // The parents' flags need no check, because removal marks every descendant.
  if (removed_) return false;
  for (const DisplayObject* o = this; o; o = o->parent_) {
    if (!o->isVisible || o->alpha <= 0) return false;
  }
  return true;
}

bool DisplayObject::hitLocal(Vec2 p) const {
  double l = left(), t = top();
  return p.x >= l && p.x <= l + width && p.y >= t && p.y <= t + height;
}

// Calls the listeners in the order they were added, until one handles the event. A listener may
// remove its own object; the rest are then skipped.
static bool callListeners(DisplayObject& self, const std::vector<DisplayObject::TouchFn>& list, const TouchEvent& e) {
  if (list.empty()) return false;
  // A listener may remove the object, which clears its listener list and may drop its last owner.
  // The extra owner and the copied list keep both alive until the loop ends.
  auto keep = self.shared_from_this();
  auto fns = list;
  TouchEvent ev = e;
  ev.target = &self;
  for (auto& fn : fns) {
    // If an earlier listener removed the object, the event counts as handled although that
    // listener returned false.
    if (self.removed()) return true;
    if (fn(ev)) return true;
  }
  return false;
}

bool DisplayObject::deliverTouch(const TouchEvent& e) { return callListeners(*this, touchFns_, e); }

bool DisplayObject::deliverTap(const TouchEvent& e) { return callListeners(*this, tapFns_, e); }

// ---- Group ----

std::shared_ptr<Group> Group::make() { return std::shared_ptr<Group>(new Group); }

Group::~Group() {
  for (auto& c : children_) c->parent_ = nullptr;
}

// Meant for a newly made object: it does not look for an old parent, as `insert` does. The
// returned `Ref` is weak, so the group remains the owner.
template <class T>
Ref<T> Group::adopt(std::shared_ptr<T> obj) {
  obj->parent_ = this;
  children_.push_back(obj);
  return Ref<T>(obj);
}

void Group::insert(const Ref<DisplayObject>& ref) { insert(children_.size(), ref); }

void Group::insert(size_t index, const Ref<DisplayObject>& ref) {
  auto obj = ref.weak().lock();
  if (!obj || obj->removed() || obj.get() == this) return;
  for (const Group* p = this; p; p = p->parent_)
    if (p == obj.get()) return;  // would make a cycle
  // The old link is cut by hand, since `detach` would mark the object removed and make its `Ref`s
  // stale.
  if (Group* old = obj->parent_) {
    auto& v = old->children_;
    auto it = std::find(v.begin(), v.end(), obj);
    if (it != v.end()) {
      size_t oldIndex = it - v.begin();
      v.erase(it);
      // `index` refers to the list before the move. Moving A to 3 in A B C D erases A, lowers the
      // index to 2 and gives B C A D, still just before D.
      if (old == this && oldIndex < index) --index;
    }
  }
  obj->parent_ = this;
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + index, obj);
}

void Group::detach(DisplayObject* obj) {
  auto it = std::find_if(children_.begin(), children_.end(), [obj](auto& c) { return c.get() == obj; });
  if (it == children_.end()) return;
  auto keep = *it;  // destroyed when the last owner lets go, after it is out of the tree
  children_.erase(it);
  keep->parent_ = nullptr;
  markSubtreeRemoved(keep.get());
}

// Walks the subtree with its own stack instead of recursion. Descendants stay linked to their
// groups; only their flags and listeners change.
void Group::markSubtreeRemoved(DisplayObject* root) {
  std::vector<DisplayObject*> stack{root};
  while (!stack.empty()) {
    DisplayObject* d = stack.back();
    stack.pop_back();
    d->markRemoved();
    if (auto* g = dynamic_cast<Group*>(d))
      for (auto& k : g->children_) stack.push_back(k.get());
  }
}

void Group::removeAll() {
  auto kids = std::move(children_);
  children_.clear();
  for (auto& c : kids) {
    c->parent_ = nullptr;
    markSubtreeRemoved(c.get());
  }
}

Ref<Group> Group::group(const Props& p) {
  auto g = Group::make();
  g->applyProps(p);
  // A group's box starts at its own origin, so the anchors from the options, 0.5 by default, are
  // dropped.
  g->anchorX = g->anchorY = 0;
  return adopt(g);
}

Ref<Image> Group::image(const std::string& path, const Props& p) {
  auto img = Image::make();
  img->applyProps(p);
  img->setPath(path);
  if (p.w <= 0 || p.h <= 0) {
    auto [w, h] = app().pictureSize(path);
    // Each missing side is filled on its own, without keeping proportions: width 200 and height 0
    // for a 400 x 300 picture give 200 x 300.
    if (p.w <= 0) img->width = w;
    if (p.h <= 0) img->height = h;
  } else {
    app().resourcePath(path, "picture");
  }
  return adopt(img);
}

Ref<Text> Group::text(const TextProps& p) {
  auto t = Text::make();
  t->setup(p);
  return adopt(t);
}

// A shape takes the common properties and its outline.
template <class S>
static std::shared_ptr<S> makeShape(const Props& p) {
  auto s = S::make();
  s->applyProps(p);
  s->strokeColor = p.stroke;
  s->strokeWidth = p.strokeWidth;
  return s;
}

Ref<Rect> Group::rect(const Props& p) { return adopt(makeShape<Rect>(p)); }

Ref<RoundedRect> Group::roundedRect(const Props& p) {
  auto r = makeShape<RoundedRect>(p);
  r->cornerRadius = p.radius;
  return adopt(r);
}

Ref<Circle> Group::circle(const Props& p) {
  auto c = makeShape<Circle>(p);
  c->setRadius(p.radius);
  return adopt(c);
}

Ref<Line> Group::line(std::vector<Vec2> points, double width, Color color, const std::string& name) {
  auto l = Line::make();
  if (!points.empty()) {
    l->x = points[0].x;
    l->y = points[0].y;
    // Points are stored relative to the first, which becomes the position: (10, 20) and (30, 50)
    // give position (10, 20) with points (0, 0) and (20, 30).
    for (auto& pt : points) l->points.push_back({pt.x - l->x, pt.y - l->y});
  }
  l->lineWidth = width;
  l->fill = color;
  l->name = name;
  l->anchorX = l->anchorY = 0;
  return adopt(l);
}

Ref<Polygon> Group::polygon(std::vector<Vec2> vertices, const Props& p) {
  auto poly = makeShape<Polygon>(p);
  poly->setVertices(std::move(vertices));
  return adopt(poly);
}

Ref<Sprite> Group::sprite(const SheetSpec& sheet, std::vector<SpriteSequence> sequences, const Props& p) {
  auto s = Sprite::make();
  s->applyProps(p);
  app().resourcePath(sheet.path, "picture");
  s->setup(sheet, std::move(sequences));
  // `setup` has just set the size to one frame, so a requested size must be applied after it.
  if (p.w > 0) s->width = p.w;
  if (p.h > 0) s->height = p.h;
  app().registerSprite(s);
  return adopt(s);
}

Ref<DisplayObject> Group::find(const std::string& n, bool shownOnly) const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    const auto& c = *it;
    // A group's descendants are tried before the group itself, so a nested object wins over an
    // enclosing group of the same name.
    if (auto* g = dynamic_cast<Group*>(c.get())) {
      auto r = g->find(n, shownOnly);
      if (r) return r;
    }
    if (c->name == n && (!shownOnly || c->shown())) return Ref<DisplayObject>(c);
  }
  return {};
}

// A group is hit only through its children, so an empty one never is, whatever its width and
// height. Each child gets the point in its own coordinates.
bool Group::hitLocal(Vec2 p) const {
  for (const auto& c : children_) {
    if (!c->isVisible) continue;
    Affine m = c->localTransform();
    if (m.a * m.d - m.b * m.c == 0) continue;  // squashed flat: nothing to touch
    Vec2 q = m.inverse().apply(p);
    if (c->hitLocal(q)) return true;
  }
  return false;
}

void Group::draw(Renderer& r, const Affine& m, float a) {
  auto kids = children_;  // drawing never changes the tree, but stay safe
  for (auto& c : kids) {
    if (!c->isVisible || c->alpha <= 0) continue;
    // Alpha multiplies down the tree: a child at 0.5 in a group at 0.5 is drawn at 0.25.
    c->draw(r, m * c->localTransform(), a * float(c->alpha));
  }
}

// Returns false and leaves the outputs untouched when nothing visible is found. Children with
// alpha 0 still count.
bool Group::bounds(double& x0, double& y0, double& x1, double& y1) const {
  bool any = false;
  for (const auto& c : children_) {
    if (!c->isVisible) continue;
    double a0, b0, a1, b1;
    if (auto* g = dynamic_cast<Group*>(c.get())) {
      // A nested group's result is already in content coordinates, so it is merged without a
      // transform.
      if (!g->bounds(a0, b0, a1, b1)) continue;
    } else {
      Affine m = c->contentTransform();
      Vec2 pts[4] = {m.apply({c->left(), c->top()}), m.apply({c->left() + c->width, c->top()}),
                     m.apply({c->left(), c->top() + c->height}),
                     m.apply({c->left() + c->width, c->top() + c->height})};
      // A rotated box is not upright in content space, so the smallest and largest of its four
      // corners are taken.
      a0 = a1 = pts[0].x;
      b0 = b1 = pts[0].y;
      for (auto& q : pts) {
        a0 = std::min(a0, q.x); a1 = std::max(a1, q.x);
        b0 = std::min(b0, q.y); b1 = std::max(b1, q.y);
      }
    }
    if (!any) { x0 = a0; y0 = b0; x1 = a1; y1 = b1; any = true; }
    else { x0 = std::min(x0, a0); y0 = std::min(y0, b0); x1 = std::max(x1, a1); y1 = std::max(y1, b1); }
  }
  return any;
}

}  // namespace eng
