// Touches, keys, system events and the per-frame event.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/display/object.h"
#include "engine/events.h"

namespace eng {

struct KeyEvent {
  std::string key;  // "back", "left", "right", "up", "down", "space", "enter", letters "a".."z"
  bool down = true;
};

enum class SystemEvent { suspend, resume, exit };

class Input {
 public:
  using KeyFn = std::function<bool(const KeyEvent&)>;
  using SystemFn = std::function<void(SystemEvent)>;
  using TouchFn = std::function<bool(const TouchEvent&)>;
  using FrameFn = std::function<void(double dtMs)>;

  // App-wide listeners. Keys: the first listener that returns true stops the key.
  Subscription onKey(KeyFn fn) { return keys_.add(std::move(fn)); }
  Subscription onSystem(SystemFn fn) { return system_.add(std::move(fn)); }
  // Touches that no display object handled.
  Subscription onTouch(TouchFn fn) { return touches_.add(std::move(fn)); }
  Subscription onFrame(FrameFn fn) { return frames_.add(std::move(fn)); }

  // Sends the touch's later phases straight to `obj` (an empty Ref releases the focus).
  void setFocus(const Ref<DisplayObject>& obj, int touchId = 0);

  // Delivery, called by the app with content coordinates.
  void touch(Group& stage, Phase phase, double x, double y, int id);
  void key(const KeyEvent& e) { keys_.dispatch(e); }
  void systemEvent(SystemEvent e) { system_.dispatch(e); }
  void frame(double dt) { frames_.dispatch(dt); }
  bool touching() const { return !active_.empty(); }

 private:
  struct ActiveTouch {
    double xStart = 0, yStart = 0;
    std::vector<std::weak_ptr<DisplayObject>> beganOn;  // objects under the finger at began
  };
  ListenerList<KeyFn> keys_;
  ListenerList<SystemFn> system_;
  ListenerList<TouchFn> touches_;
  ListenerList<FrameFn> frames_;
  std::map<int, std::weak_ptr<DisplayObject>> focus_;
  std::map<int, ActiveTouch> active_;
};

// Objects under a content point, front-most first, that are shown and take touches.
void hitObjects(const Group& root, Vec2 p, std::vector<std::shared_ptr<DisplayObject>>& out);

}  // namespace eng
