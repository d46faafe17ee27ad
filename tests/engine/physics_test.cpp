// The physics facade: bodies on display objects, collisions, pause, scale, removal.
#include <gtest/gtest.h>

#include "engine/display/shapes.h"
#include "support/fixture_resources.h"

using namespace eng;
using testing_support::FixtureResources;
using testing_support::Harness;

namespace {

// Runs the physics world on real display objects and reads the outcome from their positions, the
// body handles and the collision events. floor() and ball() each put a picture on the stage and
// attach a body to it; tests then start the world and move the virtual clock with advance(), and
// bodies may be added before or after the start. Positions are in content units with y growing
// downward, so a ball at rest has its centre at 600 - 20 = 580.
constexpr double kFloorTop = 600;
constexpr double kBall = 20;
// Box2D keeps boxes a skin apart: 0.01 m, which is 0.3 units at 30 units per metre.
constexpr double kRestTolerance = 1.5;

class PhysicsTest : public ::testing::Test {
 protected:
  FixtureResources res;
  Harness h{{.resourceDir = res.path()}};
  Physics& physics() { return h.app().physics(); }
  Group& stage() { return h.app().stage(); }

  // x and y give the centre: at y = 620 with a height of 40 the top edge lies at kFloorTop. The
  // defaults cover x from 400 to 1000, and a ball outside that span falls past.
  Ref<Rect> floor(double x = 700, double width = 600) {
    auto f = stage().rect({.w = width, .h = 40, .x = x, .y = kFloorTop + 20, .name = "floor"});
    physics().addBody(f, {.type = BodyType::staticBody, .friction = 1, .bounce = 0, .tag = "floor", .number = 2});
    return f;
  }
  // The name serves as the tag too, so an event can be traced by either. Without bounce a ball
  // settles where it lands.
  Ref<Circle> ball(double x, double y, const std::string& name = "ball") {
    auto b = stage().circle({.x = x, .y = y, .radius = kBall, .name = name});
    physics().addBody(b, {.shape = BodyShape::circle, .bounce = 0, .tag = name, .number = 7});
    return b;
  }
};

}  // namespace

TEST_F(PhysicsTest, HiddenBallLandsOnTheFloorAndBothSidesHearOfIt) {
  auto f = floor();
  auto b = ball(700, 200);
  b->isVisible = false;  // a hidden picture still collides
  std::vector<Collision> world, own;
  // Declared after the vectors its callbacks write to, so it is destroyed before them.
  Listeners subs;
  subs.add(physics().onCollision([&](const Collision& c) { world.push_back(c); }));
  subs.add(physics().bodyOf(b).onCollision([&](const Collision& c) { own.push_back(c); }));
  physics().start();
  // The fall is 380 units. At 9.8 * 30 = 294 units/s² it takes about 1.6 s, which leaves time to
  // come to rest.
  h.advance(3000);

  EXPECT_NEAR(b->y, kFloorTop - kBall, kRestTolerance);
  EXPECT_NEAR(b->x, 700, 1e-3);
  ASSERT_EQ(world.size(), 1u) << "one contact that began and lasts";
  EXPECT_EQ(world[0].phase, ContactPhase::began);
  // An event for the whole world may name the two sides in either order, so they are compared as a
  // set. A body's own listener gets that body as self.
  std::set<std::string> tags{world[0].selfTag, world[0].otherTag};
  EXPECT_EQ(tags, (std::set<std::string>{"ball", "floor"}));
  EXPECT_TRUE((world[0].self == Ref<DisplayObject>(b) && world[0].other == Ref<DisplayObject>(f)) ||
              (world[0].self == Ref<DisplayObject>(f) && world[0].other == Ref<DisplayObject>(b)));
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].self, Ref<DisplayObject>(b));
  EXPECT_EQ(own[0].other, Ref<DisplayObject>(f));
  EXPECT_EQ(own[0].otherTag, "floor");
  EXPECT_EQ(own[0].otherNumber, 2);
  EXPECT_EQ(own[0].selfNumber, 7);

  // Thrown up, the ball leaves the floor: the contact ends.
  physics().bodyOf(b).setLinearVelocity(0, -600);
  // At 600 units a second upward the ball is some 114 units above the floor after 200 ms, and has
  // not come back to begin a new contact.
  h.advance(200);
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[1].phase, ContactPhase::ended);
}

TEST_F(PhysicsTest, PauseKeepsBodiesAndStopClearsTheWorld) {
  floor();
  auto b = ball(700, 100);
  physics().start();
  h.advance(300);
  double y = b->y;
  // Compared again right after resume(), before a frame can add to the speed.
  Vec2 v = physics().bodyOf(b).linearVelocity();
  ASSERT_GT(y, 100) << "falling before the pause";
  physics().pause();
  h.advance(1000);
  EXPECT_EQ(b->y, y);
  EXPECT_EQ(physics().bodyCount(), 2u);
  physics().resume();
  EXPECT_NEAR(physics().bodyOf(b).linearVelocity().y, v.y, 1e-3) << "the pause keeps the speed too";
  h.advance(100);
  EXPECT_GT(b->y, y);

  // Scale and gravity are changed here so that the checks below can show stop() putting back 30
  // and 9.8.
  physics().setScale(60);
  physics().setGravity(0, 0);
  physics().stop();
  EXPECT_EQ(physics().bodyCount(), 0u);
  EXPECT_FALSE(physics().bodyOf(b));
  EXPECT_EQ(physics().scale(), 30);
  EXPECT_EQ(physics().gravity().y, 9.8);
  double stopped = b->y;
  h.advance(500);
  EXPECT_EQ(b->y, stopped) << "a stopped world moves nothing";
}

TEST_F(PhysicsTest, ScaleChangeMovesNothingOnScreen) {
  floor();
  auto resting = ball(600, 300, "resting");
  auto falling = ball(800, 0, "falling");
  physics().start();
  h.advance(2000);
  // Thrown up and sideways so that the scale changes while this ball is in the air and the other
  // one lies still.
  physics().bodyOf(falling).setLinearVelocity(40, -300);
  h.advance(100);
  Vec2 before{falling->x, falling->y};
  Vec2 speed = physics().bodyOf(falling).linearVelocity();
  double restY = resting->y;

  physics().setScale(60);
  // No frame runs between the change and these checks, so they show what setScale() itself does to
  // the picture and the speed.
  EXPECT_EQ(falling->x, before.x);
  EXPECT_EQ(falling->y, before.y);
  Vec2 after = physics().bodyOf(falling).linearVelocity();
  EXPECT_NEAR(after.x, speed.x, 1e-3) << "the speed on screen stays";
  EXPECT_NEAR(after.y, speed.y, 1e-3);
  h.advance(1500);
  EXPECT_NEAR(resting->y, restY, kRestTolerance) << "the resting ball still lies on the floor";
  EXPECT_NEAR(falling->y, kFloorTop - kBall, kRestTolerance);
  // At 60 units per metre the same gravity pulls twice as hard on screen.
  physics().setGravity(0, 0);
  // At x = 1200 the probe is clear of the floor, which ends at 1000, so both falls are free.
  auto probe = ball(1200, 100, "probe");
  physics().setGravity(0, 9.8);
  h.advance(500);
  double fall60 = probe->y - 100;
  physics().setScale(30);
  // Both falls must start at y = 100 without speed to be comparable; writing the picture's y takes
  // the body along.
  physics().bodyOf(probe).setLinearVelocity(0, 0);
  probe->y = 100;
  h.advance(500);
  // In half a second the fall is about 73.5 units at scale 60 and 36.75 at scale 30. The tolerance
  // leaves room for the simulation's steps.
  EXPECT_NEAR(fall60 / (probe->y - 100), 2, 0.15);
}

TEST_F(PhysicsTest, RemovalInsideACollisionCallbackIsSafe) {
  floor(700, 1200);
  std::vector<Ref<Circle>> balls;
  // Equal heights make the balls land together, so other contacts are due when the first callback
  // starts removing things. The wide floor reaches from 100 to 1300, under all six.
  for (int i = 0; i < 6; ++i) balls.push_back(ball(300 + i * 150, 500, "ball" + std::to_string(i)));
  std::vector<std::string> seen;
  bool removedAny = false;
  Listeners subs;
  subs.add(physics().onCollision([&](const Collision& c) {
    ASSERT_TRUE(c.self && c.other) << "no event names a removed object";
    seen.push_back(c.self->name == "floor" ? c.other->name : c.self->name);
    if (removedAny) return;
    // Set before the removals, so that an event they might raise would not start them again.
    removedAny = true;
    // The first landing removes every other ball's object, the floor's body and its own body.
    for (size_t i = 0; i < balls.size(); ++i)
      if (i % 2 == 1 && balls[i]) balls[i]->removeSelf();
    // Takes the body alone and leaves the floor's picture on the stage, unlike removeSelf() above,
    // which takes object and body.
    physics().removeBody(stage().find("floor"));
    physics().bodyOf(c.self->name == "floor" ? c.other : c.self).remove();
  }));
  physics().start();
  h.advance(2000);
  ASSERT_TRUE(removedAny) << "the balls landed together";
  for (auto& name : seen) EXPECT_TRUE(name == "ball0" || name == "ball2" || name == "ball4") << name;
  // Of seven bodies, three go with the odd balls, one is the floor's and one belongs to the ball
  // that landed first: 7 - 3 - 1 - 1 = 2.
  EXPECT_EQ(physics().bodyCount(), 2u) << "two balls keep their bodies";
  int fellThrough = 0;
  for (int i : {0, 2, 4}) fellThrough += balls[i]->y > 700;
  EXPECT_EQ(fellThrough, 2) << "with the floor's body gone the others fall on; the first stays without a body";
}

TEST_F(PhysicsTest, MovedObjectsTakeTheirBodiesAlongAndBodiesInMovedGroupsShowRight) {
  auto f = floor(400, 300);
  physics().start();
  h.advance(100);
  f->x = 1000;  // game code moves the static floor
  auto over = ball(1000, 300, "over");
  auto old = ball(400, 300, "old");
  h.advance(2000);
  EXPECT_NEAR(over->y, kFloorTop - kBall, kRestTolerance) << "the floor went with its picture";
  // A free fall of 2000 ms covers about 588 units, from 300 to 888, so being past 800 means
  // nothing held the ball.
  EXPECT_GT(old->y, 800) << "nothing is left where the floor was";

  // A body in a moved, turned group: its picture lands on the floor on screen.
  auto g = stage().group({.x = 300, .y = -100, .rotation = 90});
  // The quarter turn takes (100, -800) to (800, 100), and the group's place adds (300, -100). That
  // is above the moved floor, which now spans 850 to 1150.
  auto inGroup = g->circle({.x = 100, .y = -800, .radius = kBall});  // content point (1100, 0)
  physics().addBody(inGroup, {.shape = BodyShape::circle, .bounce = 0});
  h.advance(2500);
  Vec2 c = inGroup->localToContent({0, 0});
  EXPECT_NEAR(c.x, 1100, 1e-3);
  EXPECT_NEAR(c.y, kFloorTop - kBall, kRestTolerance);
  EXPECT_NEAR(inGroup->rotation, 0, 1e-3) << "the group's turn is not the ball's";

  // A static body moved into a resting ball pushes it, asleep as the ball was.
  ASSERT_FALSE(physics().bodyOf(over).awake());
  auto pusher = stage().rect({.w = 40, .h = 40, .x = 900, .y = 560});
  physics().addBody(pusher, {.type = BodyType::staticBody});
  // The box now spans 950 to 990 and overlaps the ball, whose left edge is at 980, by 10 units;
  // pushed clear, the ball ends near 1010.
  pusher->x = 970;
  h.advance(500);
  EXPECT_GT(over->x, 1005);
}

TEST_F(PhysicsTest, VelocitiesAreInContentUnitsAndDegreesAndGravityCanTurn) {
  physics().start();
  auto k = stage().rect({.w = 50, .h = 50, .x = 100, .y = 100});
  auto body = physics().addBody(k, {.type = BodyType::kinematicBody});
  body.setLinearVelocity(300, 0);
  body.setAngularVelocity(90);
  h.advance(1000);
  EXPECT_NEAR(k->x, 400, 1) << "300 units a second, untouched by gravity";
  EXPECT_NEAR(k->y, 100, 1e-3);
  EXPECT_NEAR(k->rotation, 90, 1) << "90 degrees a second, clockwise";

  // A resting ball wakes when the gravity turns, and rolls the new way.
  floor();
  auto b = ball(700, 500);
  h.advance(3000);
  ASSERT_FALSE(physics().bodyOf(b).awake()) << "resting bodies fall asleep";
  // Box2D leaves sleeping bodies asleep when gravity changes, so setGravity() has to wake them.
  // Pulled left at 294 units/s², the ball covers about 147 units in a second, from 700 to near
  // 553.
  physics().setGravity(-9.8, 0);
  h.advance(1000);
  EXPECT_LT(b->x, 600);
  // One that may not sleep stays awake at rest.
  physics().setGravity(0, 9.8);
  auto marble = stage().circle({.x = 900, .y = 500, .radius = kBall});
  auto marbleBody = physics().addBody(marble, {.shape = BodyShape::circle, .bounce = 0, .sleepingAllowed = false});
  h.advance(3000);
  EXPECT_NEAR(marble->y, kFloorTop - kBall, kRestTolerance);
  EXPECT_TRUE(marbleBody.awake());
}

TEST_F(PhysicsTest, RemovedObjectTakesItsBodyAndOldHandlesGoStale) {
  auto b = ball(700, 100);
  auto group = stage().group();
  auto inner = group->rect({.w = 10, .h = 10, .x = 5, .y = 5});
  Body handle = physics().bodyOf(b);
  // This body sits on a child, and removing the group must take it along though nobody calls
  // removeSelf() on the child itself.
  physics().addBody(inner);
  EXPECT_EQ(physics().bodyCount(), 2u);
  b->removeSelf();
  group->removeSelf();
  EXPECT_FALSE(handle) << "the handle reports the removal at once";
  handle.setLinearVelocity(10, 10);  // harmless
  // The handle is stale at once, but the count is read only after a frame has run.
  h.frame();
  EXPECT_EQ(physics().bodyCount(), 0u);
  // The Ref still holds the object after its removal, so the call gets a real object and answers
  // with an empty handle.
  EXPECT_FALSE(physics().addBody(b)) << "a removed object gets no body";
}
