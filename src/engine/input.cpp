/*
 * Finds the display objects under a touch and offers it to them from front to back until one
 * handles it. Each touch id has a record from began to ended or cancelled, holding its start point
 * and the objects it began on. A focused object is asked before the others, and what no object
 * handles goes to the app-wide touch listeners.
 */
#include "engine/input.h"

#include <algorithm>

namespace eng {
namespace {

bool takesTouch(const DisplayObject& o) {
  return o.isVisible && !o.removed() && (o.alpha > 0 || o.hitTestTransparent);
}

void collectHits(const std::shared_ptr<DisplayObject>& o, Vec2 p, const Affine& parent,
                 std::vector<std::shared_ptr<DisplayObject>>& out, bool& hitAny) {
  if (!takesTouch(*o)) return;
  Affine m = parent * o->localTransform();
  if (m.a * m.d - m.b * m.c == 0) return;  // scaled to nothing (a pop-in from 0): no touch
  if (auto* g = dynamic_cast<Group*>(o.get())) {
    bool childHit = false;
    auto kids = g->children();
    if (g->childrenHittableAt(m.inverse().apply(p)))
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) collectHits(*it, p, m, out, childHit);
    // A group is hit only through its children, and it joins the list after them, so a child is
    // asked before its group. A child that does not listen still makes the group hit.
    if (childHit) {
      hitAny = true;
      if (g->listensForTouch()) out.push_back(o);
    }
    return;
  }
  Vec2 local = m.inverse().apply(p);
  if (o->hitLocal(local)) {
    hitAny = true;
    if (o->listensForTouch()) out.push_back(o);
  }
}

}  // namespace

void hitObjects(const Group& root, Vec2 p, std::vector<std::shared_ptr<DisplayObject>>& out) {
  bool any = false;
  auto kids = root.children();
  Affine m = root.contentTransform();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) collectHits(*it, p, m, out, any);
}

void Input::setFocus(const Ref<DisplayObject>& obj, int touchId) {
  if (obj) focus_[touchId] = obj.weak();
  else focus_.erase(touchId);
}

void Input::touch(Group& stage, Phase phase, double x, double y, int id) {
  TouchEvent e;
  e.phase = phase;
  e.x = x;
  e.y = y;
  e.id = id;
  if (phase == Phase::began) {
    active_[id] = {x, y, {}};
    focus_.erase(id);  // a touch whose end was lost leaves no focus behind
  }
  auto at = active_.find(id);
  if (at == active_.end()) return;  // a move or end without a beginning
  e.xStart = at->second.xStart;
  e.yStart = at->second.yStart;
  bool ending = phase == Phase::ended || phase == Phase::cancelled;

  std::vector<std::shared_ptr<DisplayObject>> hits;
  auto f = focus_.find(id);
  bool handled = false;
  if (f != focus_.end()) {
    auto obj = f->second.lock();
    if (obj && !obj->removed()) handled = obj->deliverTouch(e);
    else focus_.erase(f);
  }
  // While the focus stands, a touch its object declines skips the stage and goes to the app-wide
  // listeners. The second lookup notices a focus dropped above or released during delivery.
  if (!handled && focus_.find(id) == focus_.end()) {
    hitObjects(stage, {x, y}, hits);
    if (phase == Phase::began)
      for (auto& h : hits) at->second.beganOn.push_back(h);
    for (auto& h : hits) {
      // A handler called earlier in this loop may have removed it.
      if (h->removed()) continue;
      if (h->deliverTouch(e)) { handled = true; break; }
      if (phase == Phase::ended) {
        bool began = std::any_of(at->second.beganOn.begin(), at->second.beganOn.end(),
                                 [&](auto& w) { return w.lock() == h; });
        // A tap needs the object under the finger at both began and ended, and is offered before
        // the next object behind is asked.
        if (began && h->deliverTap(e)) { handled = true; break; }
      }
    }
  }
  if (!handled) touches_.dispatch(e);
  // Done last, as the loop still uses `at` and a handler may have set the focus again.
  if (ending) {
    active_.erase(id);
    focus_.erase(id);
  }
}

}  // namespace eng
