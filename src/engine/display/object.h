// The display tree: objects with a place, scale, rotation, alpha, visibility and anchor, in
// groups that own them. Game code holds `Ref`s, which go stale safely when an object is removed.
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/types.h"

namespace eng {

class Group;
class Renderer;
class DisplayObject;

enum class Phase { began, moved, ended, cancelled };

struct TouchEvent {
  Phase phase = Phase::began;
  double x = 0, y = 0;            // content units
  double xStart = 0, yStart = 0;  // where the touch began
  int id = 0;                     // one per finger
  DisplayObject* target = nullptr;
};

// Thrown when game code uses a Ref whose object was removed: a bug, never a silent no-op.
struct StaleRef : std::logic_error {
  using std::logic_error::logic_error;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::shared_ptr<T> p) : p_(p) {}  // NOLINT: implicit from the owner's pointer
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : p_(o.weak()) {}  // NOLINT: upcast

  bool valid() const;
  explicit operator bool() const { return valid(); }
  T* get() const { return valid() ? p_.lock().get() : nullptr; }
  T* operator->() const {
    T* t = get();
    if (!t) throw StaleRef("display object used after removal");
    return t;
  }
  T& operator*() const { return *operator->(); }
  const std::weak_ptr<T>& weak() const { return p_; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  void reset() { p_.reset(); }

 private:
  std::weak_ptr<T> p_;
};

// Options for creating an object. Designated initialisers read like the game's tables:
// group.image("images/x.png", {.w = 496, .h = 94, .x = 711, .y = 0, .alpha = 0}).
struct Props {
  double w = 0, h = 0;  // size (0: natural size for images)
  double x = 0, y = 0;
  double alpha = 1;
  double xScale = 1, yScale = 1;
  double rotation = 0;
  double anchorX = 0.5, anchorY = 0.5;
  bool visible = true;
  Color fill{1, 1, 1, 1};      // fill colour of shapes, tint of images and sprites
  Color stroke{0, 0, 0, 0};    // outline colour of shapes
  double strokeWidth = 0;
  double radius = 0;           // corner radius of rounded rectangles, radius of circles
  std::string name;            // for lookup by tests and scripts
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  const uint64_t uid = nextUid();  // unique for the program's life (caches key on it)
  double x = 0, y = 0;
  double xScale = 1, yScale = 1;
  double rotation = 0;  // degrees, clockwise
  double alpha = 1;
  bool isVisible = true;
  double anchorX = 0.5, anchorY = 0.5;
  double width = 0, height = 0;  // unscaled size
  Color fill{1, 1, 1, 1};
  std::string name;
  // When true, a fully transparent object still takes touches (alpha 0 normally takes none).
  bool hitTestTransparent = false;

  Group* parent() const { return parent_; }
  bool removed() const { return removed_; }
  // Removes the object and its subtree; their transitions and listeners die with them.
  void removeSelf();
  void toFront();
  void toBack();
  void setFillColor(Color c) { fill = c; }

  // Touch listeners: return true when the touch is handled (it then reaches nothing below).
  using TouchFn = std::function<bool(const TouchEvent&)>;
  void onTouch(TouchFn fn) { touchFns_.push_back(std::move(fn)); }
  // A tap: a touch that began and ended on this object.
  void onTap(TouchFn fn) { tapFns_.push_back(std::move(fn)); }
  void clearTouchListeners() { touchFns_.clear(); tapFns_.clear(); }
  bool listensForTouch() const { return !touchFns_.empty() || !tapFns_.empty(); }

  Affine localTransform() const;
  Affine contentTransform() const;  // to content coordinates, through every parent
  Vec2 localToContent(Vec2 p) const { return contentTransform().apply(p); }
  Vec2 contentToLocal(Vec2 p) const { return contentTransform().inverse().apply(p); }
  // The object's own box in its local coordinates (anchor applied).
  virtual double left() const { return -anchorX * width; }
  virtual double top() const { return -anchorY * height; }
  // Centre of the object in content coordinates (where a scripted tap lands).
  Vec2 contentCenter() const;
  // Visible on screen: it and every parent visible with alpha above zero, and not removed.
  bool shown() const;

  virtual bool hitLocal(Vec2 p) const;
  virtual void draw(Renderer& r, const Affine& m, float alpha) = 0;
  virtual const char* kind() const = 0;

  // Internal: dispatch, used by the input system.
  bool deliverTouch(const TouchEvent& e);
  bool deliverTap(const TouchEvent& e);
  // Sets place, size, scale, rotation, alpha, anchor, visibility, fill and name from options.
  void applyProps(const Props& p);

 protected:
  DisplayObject() = default;

 private:
  friend class Group;
  void markRemoved();
  void restack(bool front);
  static uint64_t nextUid() {
    static uint64_t n = 0;
    return ++n;
  }
  Group* parent_ = nullptr;
  bool removed_ = false;
  std::vector<TouchFn> touchFns_, tapFns_;
};

template <class T>
bool Ref<T>::valid() const {
  auto s = p_.lock();
  return s && !s->removed();
}

class Image;
class Text;
class Rect;
class RoundedRect;
class Circle;
class Line;
class Polygon;
class Sprite;
struct TextProps;
struct SheetSpec;
struct SpriteSequence;

class Group : public DisplayObject {
 public:
  static std::shared_ptr<Group> make();
  // Children kept alive elsewhere (a listener running, a touch being delivered) lose their
  // parent, never point at a freed one.
  ~Group() override;

  size_t numChildren() const { return children_.size(); }
  Ref<DisplayObject> child(size_t i) const { return i < children_.size() ? Ref<DisplayObject>(children_[i]) : Ref<DisplayObject>(); }
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

  // Moves an object (from wherever it is) to the top of this group, or to position `index`.
  void insert(const Ref<DisplayObject>& obj);
  void insert(size_t index, const Ref<DisplayObject>& obj);
  void removeAll();

  // Factories: the new object is added on top of this group.
  Ref<Group> group(const Props& p = {});
  Ref<Image> image(const std::string& path, const Props& p = {});
  Ref<Text> text(const TextProps& p);
  Ref<Rect> rect(const Props& p);
  Ref<RoundedRect> roundedRect(const Props& p);
  Ref<Circle> circle(const Props& p);
  Ref<Line> line(std::vector<Vec2> points, double width, Color color, const std::string& name = {});
  Ref<Polygon> polygon(std::vector<Vec2> vertices, const Props& p);
  Ref<Sprite> sprite(const SheetSpec& sheet, std::vector<SpriteSequence> sequences, const Props& p = {});

  // The first shown object of this name, front-most first; depth-first search.
  Ref<DisplayObject> find(const std::string& name, bool shownOnly = false) const;
  template <class T>
  Ref<T> findAs(const std::string& name) const {
    auto r = find(name);
    return Ref<T>(std::dynamic_pointer_cast<T>(r.weak().lock()));
  }

  bool hitLocal(Vec2 p) const override;
  // Whether the children may take a touch at this point of the group's own coordinates; a group
  // that clips its children (a scroll view) says no outside its box.
  virtual bool childrenHittableAt(Vec2) const { return true; }
  // Whether the children are drawn only inside the group's box (0, 0, width, height).
  virtual bool clipsChildren() const { return false; }
  void draw(Renderer& r, const Affine& m, float alpha) override;
  const char* kind() const override { return "group"; }
  double left() const override { return 0; }
  double top() const override { return 0; }

  // Content-space bounds of the visible subtree (for tests and layout).
  bool bounds(double& x0, double& y0, double& x1, double& y1) const;

 protected:
  Group() = default;

 private:
  friend class DisplayObject;
  template <class T>
  Ref<T> adopt(std::shared_ptr<T> obj);
  void detach(DisplayObject* obj);
  static void markSubtreeRemoved(DisplayObject* root);
  std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace eng
