/*
 * Keeps display objects and Box2D bodies in step. On a running update, objects that game code
 * moved push their pose into their bodies, the world steps, awake non-static bodies write their
 * pose back, and the contacts queued during the step go to the listeners. Impl owns the body
 * states; Body handles, fixtures and queued contacts refer to them without owning. Removal has two
 * stages: a flag makes the body dead to callers at once, and flushRemoved destroys it outside the
 * step. Lengths are content units on the display side and metres in Box2D, converted by scale_.
 */
#include "engine/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr double kDegPerRad = 180.0 / M_PI;
// Box2D cannot take shapes of no area; the smallest half side in metres.
constexpr double kMinHalfMetres = 0.005;
// A pose change smaller than this is rounding, not game code moving the object.
constexpr double kPoseEpsilon = 1e-6;

struct Pose {
  double x = 0, y = 0, degrees = 0;
};

// The object's reference point and rotation in content space, and its scale on screen.
Pose contentPose(const DisplayObject& o, double* sx = nullptr, double* sy = nullptr) {
  // (a, b) and (c, d) are the transformed axes, so their lengths are the scales and the first
  // one's direction is the rotation: a = 0, b = 2 gives sx 2 and 90 degrees. A mirrored axis still
  // yields a positive scale.
  Affine m = o.contentTransform();
  if (sx) *sx = std::hypot(m.a, m.b);
  if (sy) *sy = std::hypot(m.c, m.d);
  return {m.e, m.f, std::atan2(m.b, m.a) * kDegPerRad};
}

bool samePose(const Pose& a, const Pose& b) {
  // The remainder drops whole turns: atan2 may give 180 one frame and -180 the next, and that
  // difference of 360 becomes 0.
  return std::abs(a.x - b.x) < kPoseEpsilon && std::abs(a.y - b.y) < kPoseEpsilon &&
         std::abs(std::remainder(a.degrees - b.degrees, 360.0)) < kPoseEpsilon;
}

b2BodyType toBox2d(BodyType t) {
  switch (t) {
    case BodyType::staticBody: return b2_staticBody;
    case BodyType::kinematicBody: return b2_kinematicBody;
    case BodyType::dynamicBody: break;
  }
  return b2_dynamicBody;
}

}  // namespace

namespace detail {

// Fixtures carry a raw pointer to this state; enable_shared_from_this lets ContactQueue turn it
// into a weak one.
struct BodyState : std::enable_shared_from_this<BodyState> {
  Physics* world = nullptr;
  b2Body* body = nullptr;
  std::weak_ptr<DisplayObject> object;
  BodyProps props;
  // The shape in content units in the body's frame, fixed when the body is made.
  double halfW = 0, halfH = 0, radius = 0, offsetX = 0, offsetY = 0;
  Pose lastPose;  // the object's content pose as the world last left it
  bool removed = false;
  ListenerList<CollisionFn> listeners;

  // Turns false as soon as the flag is set or the display object is gone, although the Box2D body
  // stays in the world until the next flush.
  bool live() const {
    if (removed || !body) return false;
    auto o = object.lock();
    return o && !o->removed();
  }
};

}  // namespace detail

using detail::BodyState;

namespace {

// Collects contacts during a step; they are delivered after it, when the world is unlocked.
class ContactQueue : public b2ContactListener {
 public:
  struct Entry {
    ContactPhase phase;
    std::weak_ptr<BodyState> a, b;
  };
  std::vector<Entry> entries;
  // Box2D reports ended contacts from inside DestroyBody and DestroyFixture, so this is raised
  // around both.
  bool muted = false;

  void BeginContact(b2Contact* c) override { push(ContactPhase::began, c); }
  void EndContact(b2Contact* c) override { push(ContactPhase::ended, c); }

 private:
  void push(ContactPhase phase, b2Contact* c) {
    if (muted) return;
    auto* a = reinterpret_cast<BodyState*>(c->GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<BodyState*>(c->GetFixtureB()->GetUserData().pointer);
    if (!a || !b) return;
    // Weak pointers, because a listener hearing an earlier entry may call stop(), which drops the
    // states.
    entries.push_back({phase, a->weak_from_this(), b->weak_from_this()});
  }
};

struct WakeAll : b2QueryCallback {
  bool ReportFixture(b2Fixture* f) override {
    f->GetBody()->SetAwake(true);
    // True continues the query; false would end it at the first fixture found.
    return true;
  }
};

}  // namespace

struct Physics::Impl {
  std::unique_ptr<b2World> world;
  ContactQueue contacts;
  std::vector<std::shared_ptr<BodyState>> bodies;

  void makeWorld(Vec2 g) {
    // Replacing the world frees every b2Body in it, so stop() first nulls the pointers held by the
    // states. The contact queue outlives the world and has to be attached to each new one.
    world = std::make_unique<b2World>(b2Vec2(float(g.x), float(g.y)));
    world->SetContactListener(&contacts);
  }

  // Divides the stored content units by the scale: a halfW of 60 at 30 units per metre becomes 2
  // m. Box2D clones the shape, so the local box and circle may go out of scope.
  void makeFixture(BodyState& s, double scale) {
    b2FixtureDef fd;
    b2PolygonShape box;
    b2CircleShape circle;
    b2Vec2 offset(float(s.offsetX / scale), float(s.offsetY / scale));
    if (s.props.shape == BodyShape::circle) {
      circle.m_radius = float(std::max(kMinHalfMetres, s.radius / scale));
      circle.m_p = offset;
      fd.shape = &circle;
    } else {
      box.SetAsBox(float(std::max(kMinHalfMetres, s.halfW / scale)),
                   float(std::max(kMinHalfMetres, s.halfH / scale)), offset, 0);
      fd.shape = &box;
    }
    fd.density = float(s.props.density);
    fd.friction = float(s.props.friction);
    fd.restitution = float(s.props.bounce);
    fd.isSensor = s.props.isSensor;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&s);
    s.body->CreateFixture(&fd);
  }

  void destroy(BodyState& s) {
    if (s.body && world) {
      contacts.muted = true;  // the ended contacts of a removed body name nothing live
      world->DestroyBody(s.body);
      contacts.muted = false;
    }
    s.body = nullptr;
    s.removed = true;
  }
};

// ---- Body ----

bool Body::valid() const {
  auto s = s_.lock();
  return s && s->live();
}

Ref<DisplayObject> Body::object() const {
  auto s = s_.lock();
  return s && s->live() ? Ref<DisplayObject>(s->object.lock()) : Ref<DisplayObject>();
}

// Type, tag and number come from the stored properties, so they still answer for a removed body
// until its state is flushed; the physical getters return zero values at once.
BodyType Body::type() const {
  auto s = s_.lock();
  return s ? s->props.type : BodyType::dynamicBody;
}

void Body::setLinearVelocity(double vx, double vy) {
  auto s = s_.lock();
  if (!s || !s->live()) return;
  // The world pointer is valid here: ~Physics marks each state dead before it goes. At scale 30,
  // 150 units per second becomes 5 m/s.
  double k = s->world->scale();
  s->body->SetLinearVelocity(b2Vec2(float(vx / k), float(vy / k)));
}

Vec2 Body::linearVelocity() const {
  auto s = s_.lock();
  if (!s || !s->live()) return {};
  b2Vec2 v = s->body->GetLinearVelocity();
  double k = s->world->scale();
  return {v.x * k, v.y * k};
}

void Body::setAngularVelocity(double dps) {
  auto s = s_.lock();
  if (s && s->live()) s->body->SetAngularVelocity(float(dps / kDegPerRad));
}

double Body::angularVelocity() const {
  auto s = s_.lock();
  return s && s->live() ? s->body->GetAngularVelocity() * kDegPerRad : 0;
}

void Body::applyForce(double fx, double fy) {
  auto s = s_.lock();
  // Forces and impulses are passed on unscaled, in Box2D's own units. The final argument wakes a
  // sleeping body, which would otherwise ignore them.
  if (s && s->live()) s->body->ApplyForceToCenter(b2Vec2(float(fx), float(fy)), true);
}

void Body::applyLinearImpulse(double ix, double iy) {
  auto s = s_.lock();
  if (s && s->live()) s->body->ApplyLinearImpulseToCenter(b2Vec2(float(ix), float(iy)), true);
}

void Body::setSleepingAllowed(bool allowed) {
  auto s = s_.lock();
  if (!s || !s->live()) return;
  s->props.sleepingAllowed = allowed;
  s->body->SetSleepingAllowed(allowed);
}

void Body::setAwake(bool awake) {
  auto s = s_.lock();
  if (s && s->live()) s->body->SetAwake(awake);
}

bool Body::awake() const {
  auto s = s_.lock();
  return s && s->live() && s->body->IsAwake();
}

void Body::setFixedRotation(bool fixed) {
  auto s = s_.lock();
  if (!s || !s->live()) return;
  // Stored as well as passed on, because pushPoses reads it to decide whether to write the
  // object's rotation.
  s->props.fixedRotation = fixed;
  s->body->SetFixedRotation(fixed);
}

const std::string& Body::tag() const {
  static const std::string none;
  auto s = s_.lock();
  // The reference points into the state and does not keep it alive, so copy the tag if it must
  // outlast the body.
  return s ? s->props.tag : none;
}

void Body::setTag(const std::string& tag) {
  if (auto s = s_.lock()) s->props.tag = tag;
}

double Body::number() const {
  auto s = s_.lock();
  return s ? s->props.number : 0;
}

void Body::setNumber(double n) {
  if (auto s = s_.lock()) s->props.number = n;
}

Subscription Body::onCollision(CollisionFn fn) {
  auto s = s_.lock();
  if (!s || !s->live()) return {};
  return s->listeners.add(std::move(fn));
}

void Body::remove() {
  // Only sets the flag, so a collision listener can call it; flushRemoved does the destruction.
  if (auto s = s_.lock()) s->removed = true;
}

// ---- Physics ----

Physics::Physics() : impl_(std::make_unique<Impl>()) { impl_->makeWorld(gravity_); }

Physics::~Physics() {
  for (auto& s : impl_->bodies) {
    s->body = nullptr;
    s->removed = true;
  }
  impl_->world.reset();
}

void Physics::start() {
  running_ = true;
  paused_ = false;
}

void Physics::stop() {
  running_ = false;
  paused_ = false;
  for (auto& s : impl_->bodies) {
    s->body = nullptr;
    s->removed = true;
  }
  impl_->bodies.clear();
  impl_->contacts.entries.clear();
  scale_ = kDefaultScale;
  gravity_ = {0, kStandardGravity};
  impl_->makeWorld(gravity_);
}

void Physics::pause() {
  if (running_) paused_ = true;
}

void Physics::resume() { paused_ = false; }

void Physics::setGravity(double gx, double gy) {
  gravity_ = {gx, gy};
  impl_->world->SetGravity(b2Vec2(float(gx), float(gy)));
  // A body resting asleep would not feel the new pull.
  for (auto& s : impl_->bodies)
    if (s->live()) s->body->SetAwake(true);
}

void Physics::setScale(double unitsPerMetre) {
  // Written as a negated comparison so that NaN is rejected along with zero and negative values.
  if (!(unitsPerMetre > 0) || unitsPerMetre == scale_) return;
  double old = scale_;
  scale_ = unitsPerMetre;
  // Rebuild every body at the new scale: same place on screen, same speed on screen.
  impl_->contacts.muted = true;
  for (auto& s : impl_->bodies) {
    if (!s->body) continue;
    b2Body* b = s->body;
    b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
    float angle = b->GetAngle();
    while (b2Fixture* f = b->GetFixtureList()) b->DestroyFixture(f);
    // Going from 30 to 60 units per metre gives k = 0.5: a body at 10 m moves to 5 m, which is
    // still 300 units on screen.
    double k = old / scale_;
    b->SetTransform(b2Vec2(float(p.x * k), float(p.y * k)), angle);
    impl_->makeFixture(*s, scale_);
    // Set after the fixtures are rebuilt, since Box2D's mass recalculation can alter the linear
    // velocity of a spinning body whose centre of mass shifts.
    b->SetLinearVelocity(b2Vec2(float(v.x * k), float(v.y * k)));
  }
  impl_->contacts.muted = false;
}

Body Physics::addBody(const Ref<DisplayObject>& ref, const BodyProps& p) {
  auto obj = ref.weak().lock();
  if (!obj || obj->removed()) return {};
  // Comes before the new state is listed, as it flags every state of this object. The old body
  // leaves the world before the next step, so the two never collide.
  removeBody(ref);
  auto s = std::make_shared<BodyState>();
  s->world = this;
  s->object = obj;
  s->props = p;
  double sx = 1, sy = 1;
  Pose pose = contentPose(*obj, &sx, &sy);
  // The object's box centre, relative to its reference point, on screen.
  s->offsetX = (obj->left() + obj->width / 2) * sx;
  s->offsetY = (obj->top() + obj->height / 2) * sy;
  // Explicit sizes are taken as on-screen units and not scaled again: an object 40 wide at sx 2
  // gives a half width of 40, while p.width = 40 gives 20.
  s->halfW = (p.width > 0 ? p.width : obj->width * sx) / 2;
  s->halfH = (p.height > 0 ? p.height : obj->height * sy) / 2;
  s->radius = p.radius > 0 ? p.radius : std::min(obj->width * sx, obj->height * sy) / 2;

  b2BodyDef bd;
  bd.type = toBox2d(p.type);
  bd.position.Set(float(pose.x / scale_), float(pose.y / scale_));
  bd.angle = float(pose.degrees / kDegPerRad);
  bd.fixedRotation = p.fixedRotation;
  bd.allowSleep = p.sleepingAllowed;
  s->body = impl_->world->CreateBody(&bd);
  impl_->makeFixture(*s, scale_);
  // Without this the first update would take the object as moved by game code.
  s->lastPose = pose;
  impl_->bodies.push_back(s);
  return Body(s);
}

Body Physics::bodyOf(const Ref<DisplayObject>& ref) const {
  auto obj = ref.weak().lock();
  if (!obj) return {};
  for (auto& s : impl_->bodies)
    if (!s->removed && s->object.lock() == obj) return Body(s);
  return {};
}

void Physics::removeBody(const Ref<DisplayObject>& ref) {
  auto obj = ref.weak().lock();
  if (!obj) return;
  for (auto& s : impl_->bodies)
    if (s->object.lock() == obj) s->removed = true;
}

size_t Physics::bodyCount() const {
  return size_t(std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](auto& s) { return s->live(); }));
}

// Also catches bodies whose object disappeared without a removeBody call, since destroy sets their
// flag before the erase. Every state left is live, which is why pullMovedObjects and pushPoses use
// the object and body unchecked.
void Physics::flushRemoved() {
  auto& v = impl_->bodies;
  for (auto& s : v)
    if (!s->live()) impl_->destroy(*s);
  std::erase_if(v, [](auto& s) { return s->removed; });
}

void Physics::pullMovedObjects() {
  for (auto& s : impl_->bodies) {
    auto obj = s->object.lock();
    // Compared in content space, so moving a parent group counts as moving the object. The body is
    // teleported and keeps its velocity.
    Pose now = contentPose(*obj);
    if (samePose(now, s->lastPose)) continue;
    s->body->SetTransform(b2Vec2(float(now.x / scale_), float(now.y / scale_)), float(now.degrees / kDegPerRad));
    s->body->SetAwake(true);
    s->lastPose = now;
    // What rests where the body now lies must feel it, asleep or not.
    WakeAll wake;
    // SetTransform has already updated the bounds, so this queries the new place. Circles and
    // boxes have a single child shape, index 0.
    for (b2Fixture* f = s->body->GetFixtureList(); f; f = f->GetNext())
      impl_->world->QueryAABB(&wake, f->GetAABB(0));
  }
}

void Physics::pushPoses() {
  for (auto& s : impl_->bodies) {
    if (s->props.type == BodyType::staticBody || !s->body->IsAwake()) continue;
    auto obj = s->object.lock();
    b2Vec2 p = s->body->GetPosition();
    double cx = p.x * scale_, cy = p.y * scale_, deg = s->body->GetAngle() * kDegPerRad;
    double parentDeg = 0;
    Vec2 local{cx, cy};
    if (Group* parent = obj->parent()) {
      Affine m = parent->contentTransform();
      // Position and rotation are stored relative to the parent: a body at 120 degrees under a
      // group turned by 90 gives the object a rotation of 30.
      local = m.inverse().apply({cx, cy});
      parentDeg = std::atan2(m.b, m.a) * kDegPerRad;
    }
    obj->x = local.x;
    obj->y = local.y;
    if (!s->props.fixedRotation) obj->rotation = deg - parentDeg;
    // Read back from the object rather than taken from the body, so rounding on the way through
    // the parent's matrix is not mistaken for a move next frame.
    s->lastPose = contentPose(*obj);
  }
}

void Physics::deliverEvents() {
  // Moved out so that a listener calling stop(), which clears the queue, does not disturb this
  // loop.
  auto entries = std::move(impl_->contacts.entries);
  impl_->contacts.entries.clear();
  for (auto& e : entries) {
    // A listener may remove bodies or objects: each delivery checks that both are still there.
    auto a = e.a.lock(), b = e.b.lock();
    auto ready = [&] { return a && b && a->live() && b->live(); };
    if (!ready()) continue;
    // Built afresh for each dispatch, so a tag or number changed by one listener is seen by the
    // next.
    auto make = [&](const BodyState& self, const BodyState& other) {
      Collision c;
      c.phase = e.phase;
      c.self = Ref<DisplayObject>(self.object.lock());
      c.other = Ref<DisplayObject>(other.object.lock());
      c.selfTag = self.props.tag;
      c.otherTag = other.props.tag;
      c.selfNumber = self.props.number;
      c.otherNumber = other.props.number;
      return c;
    };
    // World listeners hear a contact once, from the side of a; then each body's own listeners hear
    // it with themselves as self.
    listeners_.dispatch(make(*a, *b));
    if (!ready()) continue;
    a->listeners.dispatch(make(*a, *b));
    if (!ready()) continue;
    b->listeners.dispatch(make(*b, *a));
  }
}

void Physics::update(double dtMs) {
  // Runs even while stopped or paused, so removed bodies do not pile up.
  flushRemoved();
  if (!running() || dtMs <= 0) return;
  pullMovedObjects();
  // A long stall is taken as one ordinary frame rather than a jump through walls.
  double dt = std::min(dtMs, 100.0) / 1000.0;
  // The arguments after the time are the velocity and position iterations. A 250 ms stall steps
  // 0.1 s.
  impl_->world->Step(float(dt), 8, 3);
  // Poses go out before the events, so listeners see objects where the step left them.
  pushPoses();
  deliverEvents();
  flushRemoved();
}

}  // namespace eng
