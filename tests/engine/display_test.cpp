// The display tree: touch delivery, stacking, removal, lookup, text layout, sprites.
#include <gtest/gtest.h>

#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "support/fixture_resources.h"

using namespace eng;
using testing_support::FixtureResources;
using testing_support::Harness;

// Builds small display trees on the stage, sends touches through the app and checks which
// listeners ran and what the tree holds afterwards. A touch tries the objects under it from front
// to back until a listener returns true, unless an object has taken the focus. The references
// returned on creation stay with an object when it moves between groups and turn invalid once it
// is destroyed. Text, images and sprites are checked by their measured sizes and current frames,
// and triangulation as a plain function without the harness.
class DisplayTest : public ::testing::Test {
 protected:
  FixtureResources res;
  Harness h{{.resourceDir = res.path()}};
  Group& stage() { return h.app().stage(); }
};

TEST_F(DisplayTest, TouchGoesFrontToBackAndStopsWhenHandled) {
  std::vector<std::string> got;
  auto back = stage().rect({.w = 200, .h = 200, .x = 100, .y = 100, .name = "back"});
  auto front = stage().rect({.w = 100, .h = 100, .x = 100, .y = 100, .name = "front"});
  // Only the began phase is noted; otherwise the ended phase of the same tap would list the object
  // a second time.
  back->onTouch([&](const TouchEvent& e) { if (e.phase == Phase::began) got.push_back("back"); return true; });
  // Captured by reference, so the same listener first declines the touch and later handles it.
  bool frontHandles = false;
  front->onTouch([&](const TouchEvent& e) { if (e.phase == Phase::began) got.push_back("front"); return frontHandles; });
  h.tapAt(100, 100);
  EXPECT_EQ(got, (std::vector<std::string>{"front", "back"})) << "unhandled touches fall through";
  got.clear();
  frontHandles = true;
  h.tapAt(100, 100);
  EXPECT_EQ(got, (std::vector<std::string>{"front"}));
  got.clear();
  front->toBack();
  h.tapAt(100, 100);
  EXPECT_EQ(got, (std::vector<std::string>{"back"})) << "toBack changes the delivery order";
}

TEST_F(DisplayTest, InvisibleTakesNoTouchButNearlyTransparentDoes) {
  int hits = 0;
  auto zone = stage().rect({.w = 100, .h = 100, .x = 300, .y = 300, .alpha = 0.01});
  zone->onTap([&](const TouchEvent&) { ++hits; return true; });
  h.tapAt(300, 300);
  EXPECT_EQ(hits, 1);
  zone->alpha = 0;
  h.tapAt(300, 300);
  EXPECT_EQ(hits, 1);
  // Alpha is restored first, so that only isVisible can explain the next refusal.
  zone->alpha = 0.01;
  zone->isVisible = false;
  h.tapAt(300, 300);
  EXPECT_EQ(hits, 1);
  zone->isVisible = true;
  auto parent = stage().group();
  // The zone itself is visible again here, so a refused tap can only come from its hidden parent.
  parent->insert(zone);
  parent->isVisible = false;
  h.tapAt(300, 300);
  EXPECT_EQ(hits, 1) << "a hidden parent hides its children from touches";
}

TEST_F(DisplayTest, FocusKeepsLaterPhasesOnTheObject) {
  std::vector<Phase> phases;
  auto knob = stage().circle({.x = 100, .y = 100, .radius = 30});
  knob->onTouch([&](const TouchEvent& e) {
    phases.push_back(e.phase);
    // Taking the focus for this touch id is what brings the moved and ended phases here, although
    // 600, 600 is far beyond the radius of 30.
    if (e.phase == Phase::began) h.app().input().setFocus(knob, e.id);
    return true;
  });
  h.app().touch(Phase::began, 100, 100);
  h.app().touch(Phase::moved, 600, 600);  // far outside the knob
  h.app().touch(Phase::ended, 700, 700);
  EXPECT_EQ(phases, (std::vector<Phase>{Phase::began, Phase::moved, Phase::ended}));
  phases.clear();
  h.app().touch(Phase::began, 700, 700);
  h.app().touch(Phase::ended, 700, 700);
  EXPECT_TRUE(phases.empty()) << "the focus ends with the touch";
}

TEST_F(DisplayTest, TapNeedsBeganAndEndedOnTheObjectAndCircleHitsByRadius) {
  int taps = 0;
  auto c = stage().circle({.x = 500, .y = 500, .radius = 50});
  c->onTap([&](const TouchEvent&) { ++taps; return true; });
  // The point is 45 off on both axes, within the box's 50, but its distance from the centre is
  // about 63.6.
  h.tapAt(545, 545);  // inside the box, outside the disc
  EXPECT_EQ(taps, 0);
  // The touch ends on the circle but began elsewhere, so it is no tap.
  h.app().touch(Phase::began, 900, 900);
  h.app().touch(Phase::ended, 500, 500);
  EXPECT_EQ(taps, 0);
  h.tapAt(520, 510);
  EXPECT_EQ(taps, 1);
}

TEST_F(DisplayTest, RotatedAndScaledObjectsHitWhereTheyAreDrawn) {
  int taps = 0;
  auto g = stage().group({.x = 400, .y = 400, .xScale = 2, .yScale = 2});
  auto bar = g->rect({.w = 100, .h = 10, .rotation = 90});  // 20 wide, 200 tall on screen
  bar->onTap([&](const TouchEvent&) { ++taps; return true; });
  // Upright, the bar covers x 390 to 410 and y 300 to 500, so this point is inside. The next, at
  // 490, 400, would hit only if the rotation were ignored.
  h.tapAt(400, 490);
  EXPECT_EQ(taps, 1);
  h.tapAt(490, 400);
  EXPECT_EQ(taps, 1);
  auto c = bar->contentCenter();
  EXPECT_NEAR(c.x, 400, 1e-9);
  EXPECT_NEAR(c.y, 400, 1e-9);
}

TEST_F(DisplayTest, AnchorsPlaceTheBox) {
  auto r = stage().rect({.w = 100, .h = 50, .x = 10, .y = 20, .anchorX = 0, .anchorY = 0});
  double x0, y0, x1, y1;
  ASSERT_TRUE(stage().bounds(x0, y0, x1, y1));
  EXPECT_EQ(x0, 10);
  EXPECT_EQ(y0, 20);
  EXPECT_EQ(x1, 110);
  EXPECT_EQ(y1, 70);
  // The right edge now sits at x = 10, so the box runs from -90 to 10 and its centre is at -40.
  r->anchorX = 1;
  EXPECT_NEAR(r->contentCenter().x, -40, 1e-9);
}

TEST_F(DisplayTest, RemovalDestroysSubtreeAndListenersAndAListenerMayRemoveItsObject) {
  auto g = stage().group({.name = "panel"});
  auto button = g->rect({.w = 50, .h = 50, .x = 50, .y = 50, .name = "button"});
  int taps = 0;
  // The listener destroys the group that holds its own button, so the engine has to survive the
  // removal in the middle of delivering the touch.
  button->onTap([&](const TouchEvent&) {
    ++taps;
    g->removeSelf();
    return true;
  });
  EXPECT_TRUE(h.tap("button"));
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(button.valid());
  EXPECT_FALSE(h.find("button"));
  h.tapAt(50, 50);
  EXPECT_EQ(taps, 1);
}

TEST_F(DisplayTest, InsertMovesBetweenGroupsAndFindPrefersTheFront) {
  auto a = stage().group();
  auto b = stage().group();
  auto r1 = a->rect({.w = 1, .h = 1, .name = "dup"});
  auto r2 = b->rect({.w = 1, .h = 1, .name = "dup"});
  EXPECT_EQ(stage().find("dup").get(), r2.get());
  // Inserting moves the object instead of copying it: the first group is left empty, and r1 lands
  // in front of r2.
  b->insert(r1);
  EXPECT_EQ(a->numChildren(), 0u);
  EXPECT_EQ(b->numChildren(), 2u);
  EXPECT_EQ(stage().find("dup").get(), r1.get());
  // Index 0 is the back, and inserting a child into the group it is already in just reorders it.
  b->insert(0, r1);
  EXPECT_EQ(b->child(0).get(), r1.get());
  // r2 is in front again, so the search reaches r1 only because the second argument makes it skip
  // hidden objects.
  r2->isVisible = false;
  EXPECT_EQ(stage().find("dup", true).get(), r1.get());
}

TEST_F(DisplayTest, TextWrapsInsideItsBox) {
  auto t = stage().text({.text = "ONE TWO THREE FOUR FIVE SIX", .w = 200, .size = 40});
  EXPECT_GT(t->lines().size(), 1u);
  EXPECT_LE(t->textWidth(), 200);
  // The width stays that of the box even if the widest line is shorter, while the height, which
  // was not given, follows the number of lines.
  EXPECT_EQ(t->width, 200);
  EXPECT_NEAR(t->height, t->lineHeight() * t->lines().size(), 1e-9);
  EXPECT_FALSE(t->overflows());
  auto one = stage().text({.text = "ONE TWO", .size = 40});
  EXPECT_EQ(one->lines().size(), 1u);
  EXPECT_EQ(one->width, one->textWidth());
  auto tight = stage().text({.text = "ONE TWO THREE FOUR", .w = 120, .h = 40, .size = 40});
  EXPECT_TRUE(tight->overflows());
  unsigned v = one->version();
  one->setText("ONE TWO THREE");
  EXPECT_GT(one->version(), v);
}

TEST_F(DisplayTest, ImagesTakeTheirNaturalSizeAndMissingOnesFailLoudly) {
  auto img = stage().image("images/blue.png");
  EXPECT_EQ(img->width, 100);
  EXPECT_EQ(img->height, 100);
  // Giving a size does not excuse a missing file: the call still throws, and the path is kept in
  // the app's list of missing resources.
  EXPECT_THROW(stage().image("images/none.png", {.w = 10, .h = 10}), MissingResource);
  ASSERT_EQ(h.app().missing().size(), 1u);
  EXPECT_EQ(h.app().missing()[0], "images/none.png");
}

TEST_F(DisplayTest, SpriteSequencesPlayLoopAndEnd) {
  // Three frames in 300 ms make 100 ms each, so frame 2 shows after about 110. Without a loopCount
  // "spin" keeps repeating; "once" plays frames 3 and 2 in that order and ends.
  auto s = stage().sprite({"images/sheet.png", 40, 40, 3},
                          {{.name = "spin", .start = 1, .count = 3, .time = 300},
                           {.name = "once", .time = 200, .loopCount = 1, .frames = {3, 2}}});
  EXPECT_EQ(s->width, 40);
  s->play();
  h.frame();
  EXPECT_EQ(s->sheetFrame(), 1);
  h.advance(110);
  EXPECT_EQ(s->sheetFrame(), 2);
  h.advance(400);
  EXPECT_TRUE(s->isPlaying());
  bool ended = false;
  s->onEnded = [&] { ended = true; };
  s->setSequence("once");
  // Choosing a sequence shows its first listed frame at once, before play is called.
  EXPECT_EQ(s->sheetFrame(), 3);
  s->play();
  h.advance(400);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(s->isPlaying());
  // A finished sequence rests on its last listed frame, here 2.
  EXPECT_EQ(s->sheetFrame(), 2);
}

TEST(Triangulate, ConcavePolygonCoversItsArea) {
  // An L shape of area 3.
  std::vector<Vec2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  // The result is a flat list of corners, three to a triangle.
  auto tris = triangulate(l);
  ASSERT_EQ(tris.size() % 3, 0u);
  double area = 0;
  for (size_t i = 0; i < tris.size(); i += 3) {
    auto &a = tris[i], &b = tris[i + 1], &c = tris[i + 2];
    // Half the cross product is a triangle's area, and abs makes the winding order irrelevant.
    // Filling in the notch of the L would add 0.5 and give 3.5.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  EXPECT_NEAR(area, 3, 1e-9);
}

TEST_F(DisplayTest, AChildOutlivingItsRemovedGroupHasNoParent) {
  auto popup = stage().group();
  auto close = popup->rect({.w = 60, .h = 60, .x = 300, .y = 300, .name = "close"});
  // Turns true only if the listener gets past toFront and finds the parent cleared.
  bool survived = false;
  close->onTap([&](const TouchEvent& e) {
    popup->removeSelf();  // frees the group; the button lives on while its listener runs
    e.target->toFront();  // must not reach the freed group
    survived = e.target->parent() == nullptr;
    return true;
  });
  EXPECT_TRUE(h.tap("close"));
  EXPECT_TRUE(survived);
}

TEST_F(DisplayTest, AnObjectScaledToNothingTakesNoTouch) {
  int taps = 0;
  // A scale of 0 cannot be inverted, so a touch point has no matching place in the object's own
  // coordinates. The taps try a spot away from both objects, then the position given to each.
  auto r = stage().rect({.w = 100, .h = 100, .x = 100, .y = 100, .xScale = 0});
  r->onTap([&](const TouchEvent&) { ++taps; return true; });
  auto g = stage().group({.yScale = 0});
  auto inner = g->rect({.w = 100, .h = 100, .x = 1300, .y = 700});
  inner->onTap([&](const TouchEvent&) { ++taps; return true; });
  h.tapAt(1000, 600);
  h.tapAt(1300, 700);
  h.tapAt(100, 100);
  EXPECT_EQ(taps, 0) << "a pop-in starting from scale 0 swallows no taps";
  r->xScale = 1;
  h.tapAt(100, 100);
  EXPECT_EQ(taps, 1);
}
