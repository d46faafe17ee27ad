// The tutorial pointer: each finger's picture, place and bob, one finger at a time above the
// scene, surviving a scene change, and nothing left running after its removal or release.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/gui/GUI.h"
#include "core/hint.h"
#include "engine/display/image.h"
#include "support/harness.h"

using core::hint;
using eng::Image;
using eng::Ref;
using testing_support::Harness;

namespace {

// A scene with nothing but a full-screen backdrop, for the finger to stand over.
class HintBackdrop : public eng::Scene {
 public:
  void show() override {
    view().image("images/backdrop1.png", {.w = 1425, .h = 1070, .x = app().contentWidth() / 2,
                                          .y = app().contentHeight() / 2, .name = "hintBackdrop"});
  }
};

}  // namespace

ENG_REGISTER_SCENE("hintBackdropA", HintBackdrop);
ENG_REGISTER_SCENE("hintBackdropB", HintBackdrop);

class Hint : public ::testing::Test {
 protected:
  void SetUp() override { h.enter("hintBackdropA"); }
  void TearDown() override { hint::unload(); }

  double w() { return h.app().contentWidth(); }
  double hh() { return h.app().contentHeight(); }
  size_t fingersOnStage() {
    size_t n = 0;
    std::function<void(const eng::Group&)> walk = [&](const eng::Group& g) {
      for (auto& c : g.children()) {
        if (c->name == "hintFinger" && !c->removed()) ++n;
        if (auto sub = std::dynamic_pointer_cast<eng::Group>(c)) walk(*sub);
      }
    };
    walk(h.app().stage());
    return n;
  }
  Harness h;
};

struct FingerCase {
  const char* op;
  std::function<Ref<Image>(hint&)> show;
  const char* picture;
  // Centre as offsets from the content's corners: x0 + xw * w, y0 + yh * h.
  double x0, xw, y0, yh;
  double rotation;
  double dx, dy;  // the outward move
  double period;
};

TEST_F(Hint, EachFingerStandsStillForAPeriodThenBobsOutAndBackUntilRemoved) {
  const FingerCase cases[] = {
      {"pass", [](hint& m) { return m.pass(); }, "images/fingerright.png", -160, 1, 100, 0.5, 0, 70, 0, 800},
      {"clue", [](hint& m) { return m.clue(); }, "images/fingerdown.png", 240, 0, -160, 1, 0, 0, 70, 900},
      {"clue2", [](hint& m) { return m.clue2(); }, "images/fingerdown.png", 0, 0.5, -140, 1, 0, 0, 70, 900},
      {"time", [](hint& m) { return m.time(); }, "images/fingerdown.png", -240, 1, -160, 1, 0, 0, 70, 900},
      {"button", [](hint& m) { return m.button(); }, "images/fingerdown.png", 220, 0, -220, 1, 45, -70, 70, 900},
      {"map", [](hint& m) { return m.map(); }, "images/fingerdown.png", 440, 0, -160, 1, 0, 0, 70, 900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    hint& m = hint::load();
    Ref<Image> f = c.show(m);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f == m.finger);
    const double x = c.x0 + c.xw * w(), y = c.y0 + c.yh * hh();
    EXPECT_EQ(f->path(), c.picture);
    EXPECT_DOUBLE_EQ(f->width, 100);
    EXPECT_DOUBLE_EQ(f->height, 100);
    EXPECT_DOUBLE_EQ(f->x, x);
    EXPECT_DOUBLE_EQ(f->y, y);
    EXPECT_DOUBLE_EQ(f->rotation, c.rotation);
    h.shot(std::string("hint_") + c.op);

    // Displacement along the bob's direction (in units of its length) and across it.
    const double len = std::hypot(c.dx, c.dy);
    auto along = [&] { return ((f->x - x) * c.dx + (f->y - y) * c.dy) / len; };
    auto across = [&] { return std::abs((f->x - x) * c.dy - (f->y - y) * c.dx) / len; };

    h.advance(c.period - 40);
    EXPECT_DOUBLE_EQ(f->x, x) << "still until the first firing";
    EXPECT_DOUBLE_EQ(f->y, y);

    // Three bobs: each goes its full way out (out-back overshoots a little) and comes back home.
    for (int bobNo = 1; bobNo <= 3; ++bobNo) {
      double furthest = 0, worstAcross = 0;
      const double end = h.app().now() + c.period;
      while (h.app().now() < end - 1) {
        h.frame();
        furthest = std::max(furthest, along());
        worstAcross = std::max(worstAcross, across());
      }
      EXPECT_GT(furthest, len - 1) << "bob " << bobNo;
      EXPECT_LT(furthest, len * 1.2) << "bob " << bobNo;
      EXPECT_LT(worstAcross, 1e-6) << "bob " << bobNo;
      // At 800 ms the next bob cuts the return's last frame short, so the pass finger ends a
      // unit or so past home; the others settle exactly.
      EXPECT_LT(std::abs(along()), c.period < 900 ? 1.0 * bobNo + 2 : 1e-6) << "home before bob " << bobNo + 1;
    }
    h.advance(10 * c.period);
    EXPECT_TRUE(m.finger) << "it bobs on until it is removed";

    m.cleanUP();
    EXPECT_FALSE(m.finger);
    EXPECT_EQ(fingersOnStage(), 0u);
  }
}

TEST_F(Hint, CleanUpWithoutAFingerDoesNothing) {
  hint& m = hint::load();
  const size_t pending = h.app().scheduler().pending();
  m.cleanUP();
  m.cleanUP();
  EXPECT_FALSE(m.finger);
  EXPECT_EQ(h.app().scheduler().pending(), pending);
  m.clue();
  m.cleanUP();
  m.cleanUP();
  EXPECT_FALSE(m.finger);
}

TEST_F(Hint, OneFingerAtATimeAndNothingRunsAfterItGoes) {
  hint& m = hint::load();
  const size_t pending = h.app().scheduler().pending();
  m.clue();
  h.advance(1000);  // mid-bob
  EXPECT_EQ(fingersOnStage(), 1u);

  // The clue is used: the clue finger goes at once, the bottom-centre one comes 500 ms later.
  Ref<Image> old = m.finger;
  m.cleanUP();
  EXPECT_FALSE(old) << "removed at once, mid-move";
  EXPECT_EQ(h.app().scheduler().pending(), pending) << "its bob timer is cancelled";
  h.advance(500);
  m.clue2();
  EXPECT_EQ(fingersOnStage(), 1u);
  EXPECT_DOUBLE_EQ(m.finger->x, w() / 2) << "the new finger starts at its own place";
  EXPECT_DOUBLE_EQ(m.finger->y, hh() - 140);

  // A caller that forgets the clean-up still never gets two fingers.
  m.time();
  EXPECT_EQ(fingersOnStage(), 1u);
  EXPECT_EQ(h.app().scheduler().pending(), pending + 1);
}

TEST_F(Hint, FingerLiesAboveTheSceneAndLaterStagePiecesAndSurvivesASceneChange) {
  hint& m = hint::load();
  // A shared display built on the stage after the module was loaded, like `GUI`.
  auto gui = h.app().stage().group({.name = "laterStagePieces"});
  m.map();
  const auto& top = h.app().stage().children();
  ASSERT_FALSE(top.empty());
  EXPECT_EQ(top.back().get(), m.group.get()) << "in front of everything on screen";

  h.enter("hintBackdropB");
  h.advance(2000);
  ASSERT_TRUE(m.finger);
  EXPECT_TRUE(m.finger->shown());
  EXPECT_TRUE(h.find("hintBackdrop", true));
  const double before = m.finger->y;
  h.advance(450);
  EXPECT_NE(m.finger->y, before) << "and keeps bobbing in the next scene";
  h.shot("hint_map_after_scene_change");
  gui->removeSelf();
}

TEST_F(Hint, ReleaseRemovesTheFingerAndTheNextLoadIsFresh) {
  const size_t pending = h.app().scheduler().pending();
  hint& first = hint::load();
  EXPECT_EQ(&hint::load(), &first) << "the same module until it is released";
  first.pass();
  Ref<eng::Group> oldGroup = first.group;
  h.advance(900);

  hint::unload();
  EXPECT_FALSE(hint::loaded());
  EXPECT_EQ(fingersOnStage(), 0u);
  EXPECT_FALSE(oldGroup);
  EXPECT_EQ(h.app().scheduler().pending(), pending);
  h.advance(3000);
  EXPECT_EQ(fingersOnStage(), 0u);

  hint& again = hint::load();
  EXPECT_FALSE(again.finger) << "a fresh module shows no finger";
  EXPECT_TRUE(again.group);
}

// A module and the shared display loaded by one run of the app end with it: the next run (a
// restart of the program, or a monkey run's next start) builds them afresh on its own stage.
TEST(ModulesAcrossApps, AreBuiltAfreshByTheNextApp) {
  {
    Harness first;
    first.enter("hintBackdropA");
    hint::load().map();
    core::loadGUI();
    ASSERT_TRUE(hint::loaded());
  }
  EXPECT_FALSE(hint::loaded()) << "the module went with the app that built it";
  EXPECT_EQ(core::GUI(), nullptr);
  Harness second;
  second.enter("hintBackdropA");
  auto finger = hint::load().map();
  ASSERT_TRUE(finger);
  EXPECT_TRUE(second.app().stage().find("hintFinger", true));
  EXPECT_NO_THROW(core::loadGUI().show());
  second.advance(2000);
  hint::release();
  core::guiTeardown();
}
