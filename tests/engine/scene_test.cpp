// The scene manager: fresh builds on every entry, nothing firing after a hand-over, the
// stacking of stage objects against scene views.
#include <gtest/gtest.h>

#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "support/fixture_resources.h"

using namespace eng;
using testing_support::FixtureResources;
using testing_support::Harness;

namespace {

// Raised by the constructor and lowered by the destructor, so 0 means that no probe object is
// left; SetUp resets the other two but not this one.
int liveProbes = 0;
int probeFired = 0;
std::vector<std::string> events;

// A scene that leaves a timer, a transition, a frame listener and a key listener running.
class Probe : public Scene {
 public:
  Probe() { ++liveProbes; }
  ~Probe() override { --liveProbes; }
  int built = 0;
  void create() override {
    events.push_back("create");
    view().rect({.w = 10, .h = 10, .name = "probeRect"});
  }
  void show() override {
    events.push_back("show");
    // Counts the showings of this one object: a reused scene would reach 2 on its second entry, a
    // fresh one stands at 1.
    ++built;
    auto r = view().rect({.w = 10, .h = 10});
    // Both this timer and the transition end after 1000 ms, well inside the 3000 ms the hand-over
    // test lets pass.
    timers.after(1000, [] { ++probeFired; });
    tweens.to(r, {.time = 1000, .x = 50}, [] { ++probeFired; });
    listeners.add(app().input().onFrame([](double) { ++probeFired; }));
    listeners.add(app().input().onKey([](const KeyEvent&) { ++probeFired; return false; }));
  }
  void hide() override { events.push_back("hide"); }
  void destroy() override { events.push_back("destroy"); }
};

class Other : public Scene {
 public:
  void create() override { view().rect({.w = 10, .h = 10, .name = "otherRect"}); }
};

}  // namespace

ENG_REGISTER_SCENE("probe", Probe);
ENG_REGISTER_SCENE("other", Other);

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    probeFired = 0;
  }
  // Must stay declared before the harness: members are built in order, and the harness takes its
  // resource path from this one.
  FixtureResources res;
  Harness h{{.resourceDir = res.path()}};
};

TEST_F(SceneTest, NothingOfASceneFiresAfterItsHandOver) {
  h.enter("probe");
  EXPECT_EQ(h.scene(), "probe");
  h.app().gotoScene("other");
  EXPECT_EQ(h.scene(), "probe") << "the change waits for the end of the frame";
  probeFired = 0;
  h.frame();
  EXPECT_EQ(h.scene(), "other");
  EXPECT_EQ(liveProbes, 0);
  // Taken after the frame that changes scene, since the probe's frame listener may still run
  // within that frame; from here on the count must stand still.
  int before = probeFired;
  // The key tries the key listener, and the time after it tries the timer, the transition and the
  // frame listener.
  h.key("back");
  h.advance(3000);
  EXPECT_EQ(probeFired, before);
  EXPECT_FALSE(h.find("probeRect"));
  EXPECT_TRUE(h.find("otherRect"));
  // Only the probe records events, so the list shows one full life of it, with hide before
  // destroy.
  EXPECT_EQ(events, (std::vector<std::string>{"create", "show", "hide", "destroy"}));
}

TEST_F(SceneTest, EveryEntryBuildsAfresh) {
  h.enter("probe");
  // This handle is kept across both changes: it turns invalid once its rectangle is gone, which
  // shows that the view was not kept for the second entry.
  auto first = h.find("probeRect");
  h.enter("other");
  h.enter("probe");
  auto second = h.find("probeRect");
  EXPECT_FALSE(first.valid());
  ASSERT_TRUE(second.valid());
  auto* scene = dynamic_cast<Probe*>(h.app().scenes().current());
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->built, 1) << "a new scene object, not the old one shown again";
}

TEST_F(SceneTest, StageObjectsLieAboveSceneViewsUnlessSentBack) {
  h.enter("other");
  auto overlay = h.app().stage().rect({.w = 2000, .h = 2000, .x = 0, .y = 0, .name = "overlay"});
  int overlayTaps = 0;
  overlay->onTap([&](const TouchEvent&) { ++overlayTaps; return true; });
  // The probe's view joins the stage later than the overlay, yet the overlay must still be the
  // last child, the one on top.
  h.enter("probe");
  EXPECT_TRUE(overlay.valid()) << "stage objects survive a scene change";
  // A reference to the live list, so the move made by toBack shows in it without asking again.
  auto& kids = h.app().stage().children();
  EXPECT_EQ(kids.back().get(), overlay.get());
  overlay->toBack();
  EXPECT_EQ(kids.front().get(), overlay.get());
}

// The throw comes from the call itself, with no frame run, although a change to a known scene
// waits for the frame's end.
TEST_F(SceneTest, UnknownSceneIsAnError) { EXPECT_THROW(h.app().gotoScene("nowhere"), std::runtime_error); }
