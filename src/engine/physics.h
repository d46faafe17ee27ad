// 2D physics: a Box2D world behind a small facade. Bodies are attached to display objects; each
// frame the objects follow their bodies, and an object that game code moves takes its body along.
//
// Units: positions and sizes in content units, converted by the scale (content units per metre);
// velocities in content units per second; angular velocity in degrees per second, clockwise on
// screen; gravity in metres per second squared, y downwards.
//
// A body lives as long as its object: removing the object (or its group) removes the body at the
// next world update, and no collision event names a removed object. Bodies may sit in moved,
// rotated or scaled groups: a body works in content space and its object is placed through its
// parent's transform.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/object.h"
#include "engine/events.h"

namespace eng {

enum class BodyType { dynamicBody, staticBody, kinematicBody };
enum class BodyShape { box, circle };

struct BodyProps {
  BodyType type = BodyType::dynamicBody;
  BodyShape shape = BodyShape::box;
  // Box size in content units; 0 takes the object's size on screen.
  double width = 0, height = 0;
  // Circle radius in content units; 0 takes half the smaller side of the object on screen.
  double radius = 0;
  double density = 1, friction = 0.3, bounce = 0.2;
  bool fixedRotation = false;
  bool sleepingAllowed = true;
  bool isSensor = false;  // reports contacts without pushing
  // Carried in every collision event: the game's kind of surface, pocket, hole or finish.
  std::string tag;
  double number = 0;
};

enum class ContactPhase { began, ended };

// A contact between two bodies. For a body's own listener `self` is that body's object; for
// the world's listener `self` and `other` are the two bodies in the order Box2D gives them.
struct Collision {
  ContactPhase phase = ContactPhase::began;
  Ref<DisplayObject> self, other;
  std::string selfTag, otherTag;
  double selfNumber = 0, otherNumber = 0;
};

using CollisionFn = std::function<void(const Collision&)>;

namespace detail {
struct BodyState;
}

// A handle to a body; goes stale safely when the body or its object is removed.
class Body {
 public:
  Body() = default;
  explicit Body(std::weak_ptr<detail::BodyState> s) : s_(std::move(s)) {}

  bool valid() const;
  explicit operator bool() const { return valid(); }
  Ref<DisplayObject> object() const;
  BodyType type() const;

  void setLinearVelocity(double vx, double vy);
  Vec2 linearVelocity() const;
  void setAngularVelocity(double degreesPerSecond);
  double angularVelocity() const;
  // A push through the centre of mass: force in newtons, impulse in newton-seconds.
  void applyForce(double fx, double fy);
  void applyLinearImpulse(double ix, double iy);
  void setSleepingAllowed(bool allowed);
  void setAwake(bool awake);
  bool awake() const;
  void setFixedRotation(bool fixed);

  const std::string& tag() const;
  void setTag(const std::string& tag);
  double number() const;
  void setNumber(double n);

  // Contacts of this body; the listener goes with the body.
  Subscription onCollision(CollisionFn fn);
  // Takes the body out of the world (its object stays). Safe inside a collision callback: the
  // Box2D body is destroyed after the events of the step are delivered.
  void remove();

 private:
  std::weak_ptr<detail::BodyState> s_;
};

class Physics {
 public:
  static constexpr double kDefaultScale = 30;
  static constexpr double kStandardGravity = 9.8;

  Physics();
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // Start runs the world; stop removes every body and sets the scale and gravity back to their
  // defaults (30 units per metre, 9.8 downwards). Pause and resume keep the bodies where they are.
  void start();
  void stop();
  void pause();
  void resume();
  bool running() const { return running_ && !paused_; }
  bool started() const { return running_; }
  bool paused() const { return paused_; }

  // Content units per metre. Changing it keeps every body where it is on screen.
  void setScale(double unitsPerMetre);
  double scale() const { return scale_; }
  void setGravity(double gx, double gy);
  Vec2 gravity() const { return gravity_; }

  // Attaches a body to the object at its place and rotation on screen. Replaces an earlier body
  // of the same object. A removed object gets no body (an invalid handle).
  Body addBody(const Ref<DisplayObject>& obj, const BodyProps& p = {});
  Body bodyOf(const Ref<DisplayObject>& obj) const;
  void removeBody(const Ref<DisplayObject>& obj);
  // Bodies in the world that have not been removed.
  size_t bodyCount() const;

  // Every contact in the world.
  Subscription onCollision(CollisionFn fn) { return listeners_.add(std::move(fn)); }

  // One frame: objects moved by game code carry their bodies, the world steps, objects follow
  // their bodies, collision events are delivered, removed bodies are destroyed.
  void update(double dtMs);

 private:
  struct Impl;
  friend class Body;
  void flushRemoved();
  void pullMovedObjects();
  void pushPoses();
  void deliverEvents();
  std::unique_ptr<Impl> impl_;
  double scale_ = kDefaultScale;
  Vec2 gravity_{0, kStandardGravity};
  bool running_ = false, paused_ = false;
  ListenerList<CollisionFn> listeners_;
};

}  // namespace eng
