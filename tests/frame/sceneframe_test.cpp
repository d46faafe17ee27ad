// The scene frame on the virtual clock: suspend and resume in a clocked scene, in a scene with
// sound only and in one without hooks; nothing of a scene after its hand-over; fresh builds.
#include <gtest/gtest.h>

#include "core/device.h"
#include "core/sceneframe.h"
#include "engine/display/text.h"
#include "support/harness.h"

using namespace eng;
using testing_support::Harness;

namespace {

// Counted at file level because the callbacks belong to a scene that is gone by the time they
// would run. Any value above 0 means that a timer or tween outlived its scene.
int lateCallbacks = 0;
// Counts across all Clocked objects, which shows that a second entry calls show() again.
int entries = 0;

// A round-like scene: music, a 60-step clock, and a slower side timer that is not held.
class Clocked : public core::GameScene {
 public:
  int step = 0, sideTicks = 0;
  TimerHandle roundClock;
  void show() override {
    ++entries;
    enter(false, 15);
    music_ = loadStream("sounds/ambience.ogg");
    playMusic(music_, vol);
    view().text({.text = "CLOCK", .x = 700, .y = 400, .name = "clockText"});
    // The hook is installed before roundClock is set. That works because the lambda reads the
    // member when it is called; a handle copied here would still be the empty one.
    installHooks(core::Hooks::audioAndTimers, [this] { return std::vector<TimerHandle>{roundClock}; });
    roundClock = timers.every(1000, 60, [this](int) { ++step; });
    // Not in the list the hook returns, so it runs on during a suspend and shows that only the
    // named timers are held.
    timers.every(500, 0, [this](int) { ++sideTicks; });
  }
  // The hand-over happens at 800 ms, while the timer is due at 5000 and the tween at 4000, so both
  // are still pending when the scene goes.
  void leaveSoon() {
    handOver("plain", 800, 1000);
    timers.after(5000, [] { ++lateCallbacks; });
    tweens.to(view().find("clockText"), {.time = 4000, .x = 0}, [] { ++lateCallbacks; });
  }

 private:
  Sound music_;
};

class Plain : public core::GameScene {
 public:
  void show() override {
    enter(false, 0);
    view().text({.text = "PLAIN", .x = 700, .y = 400, .name = "plainText"});
  }
};

class Menuish : public core::GameScene {
 public:
  void show() override {
    enter(false, 2);
    music_ = loadSound("sounds/inspiration.ogg");
    playMusic(music_, vol / 2);
    installHooks(core::Hooks::audio);
  }

 private:
  Sound music_;
};

}  // namespace

ENG_REGISTER_SCENE("clocked", Clocked);
ENG_REGISTER_SCENE("plain", Plain);
ENG_REGISTER_SCENE("menuish", Menuish);

class SceneFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    core::installDevice(h.app());
    lateCallbacks = 0;
  }
  void TearDown() override { core::releaseDevice(); }
  // Looked up on each call, since every entry may bring a new object; the result is null while
  // another scene is current.
  Clocked* clocked() { return dynamic_cast<Clocked*>(h.app().scenes().current()); }
  Harness h;
};

TEST_F(SceneFrame, SuspendHoldsTheClockAndSoundUntilTheDimScreenIsTouched) {
  h.enter("clocked");
  // Steps fall at 1000, 2000 and 3000 ms, so the suspend comes halfway through the fourth.
  h.advance(3500);
  ASSERT_EQ(clocked()->step, 3);
  EXPECT_EQ(h.app().audio().reserved(), 15);
  h.app().suspend();
  h.frame();
  EXPECT_TRUE(h.shown("dimScreen"));
  EXPECT_TRUE(h.app().audio().isChannelPaused(core::kMusicChannel));
  // At one tick per 500 ms this adds about 20 side ticks to the 7 already counted.
  h.advance(10000);
  EXPECT_EQ(clocked()->step, 3) << "the round clock stands still while suspended";
  EXPECT_GT(clocked()->sideTicks, 20) << "other timers go on";
  h.app().resume();
  h.advance(5000);
  EXPECT_EQ(clocked()->step, 3) << "and still after resume, until the touch";
  EXPECT_TRUE(h.shown("dimScreen"));
  h.tapAt(700, 400);
  EXPECT_FALSE(h.shown("dimScreen"));
  EXPECT_FALSE(h.app().audio().isChannelPaused(core::kMusicChannel));
  h.advance(1000);
  EXPECT_EQ(clocked()->step, 4) << "the clock goes on from the same step";
}

TEST_F(SceneFrame, TouchBeforeResumeDoesNotLiftTheDimScreen) {
  h.enter("clocked");
  h.app().suspend();
  h.frame();
  // The app is still suspended, so the touch must not count; only a touch after resume lifts the
  // screen.
  h.tapAt(700, 400);
  EXPECT_TRUE(h.shown("dimScreen"));
}

TEST_F(SceneFrame, AudioHooksPauseOnlyTheSound) {
  h.enter("menuish");
  EXPECT_EQ(h.countAudio("play", "sounds/inspiration.ogg"), 1u);
  h.app().suspend();
  h.frame();
  EXPECT_TRUE(h.shown("dimScreen"));
  h.app().resume();
  h.tapAt(10, 10);
  EXPECT_FALSE(h.shown("dimScreen"));
  EXPECT_EQ(h.countAudio("resume"), 1u);
}

TEST_F(SceneFrame, SceneWithoutHooksIgnoresSuspend) {
  h.enter("clocked");
  h.enter("plain");
  // Taken once "plain" is up, so sounds logged by the change of scene do not count.
  size_t before = h.audioLog().size();
  h.app().suspend();
  h.app().resume();
  h.frame();
  EXPECT_FALSE(h.find("dimScreen"));
  EXPECT_EQ(h.audioLog().size(), before) << "no pause, no resume";
  EXPECT_EQ(h.app().audio().reserved(), 15) << "a scene that reserves none keeps the reservation";
}

TEST_F(SceneFrame, NothingFiresAfterTheHandOverAndTheNextEntryIsFresh) {
  entries = 0;
  h.enter("clocked");
  clocked()->leaveSoon();
  // 500 ms is short of the 800 ms hand-over, and the 400 ms that follow pass it.
  h.advance(500);
  EXPECT_EQ(h.scene(), "clocked");
  h.advance(400);
  EXPECT_EQ(h.scene(), "plain");
  EXPECT_FALSE(core::pauseGame) << "the hooks are cleared";
  // Long enough for both the 4000 ms tween and the 5000 ms timer, had either survived.
  h.advance(10000);
  EXPECT_EQ(lateCallbacks, 0);
  EXPECT_FALSE(h.app().audio().isChannelActive(core::kMusicChannel));
  h.app().suspend();  // the next scene has no hooks: nothing happens, nothing crashes
  h.frame();
  h.enter("clocked");
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(clocked()->step, 0);
}

namespace {

// A scene that runs the physics world with a falling ball.
class Falling : public core::GameScene {
 public:
  void show() override {
    enter(false, 0);
    startPhysics();
    auto ball = view().circle({.x = 300, .y = 100, .radius = 20, .name = "ball"});
    addBody(ball, {.shape = eng::BodyShape::circle, .radius = 20});
  }
};

}  // namespace

ENG_REGISTER_SCENE("falling", Falling);

TEST_F(SceneFrame, LeavingStopsThePhysicsTheSceneStartedAndRemovesItsBodies) {
  h.enter("falling");
  EXPECT_EQ(h.app().physics().bodyCount(), 1u);
  h.advance(500);
  EXPECT_GT(h.find("ball")->y, 100) << "the ball falls while the scene runs";
  // Changed from the default on purpose, so that the last check shows leaving the scene puts the
  // scale back.
  h.app().physics().setScale(60);
  h.enter("plain");
  EXPECT_EQ(h.app().physics().bodyCount(), 0u);
  EXPECT_FALSE(h.app().physics().started());
  EXPECT_EQ(h.app().physics().scale(), eng::Physics::kDefaultScale);
}

TEST_F(SceneFrame, EntryReadsTheSavedTablesAndTheirVolume) {
  core::releaseDevice();  // the start-up installs its own
  h.freshSave();
  auto gd = h.table("gamedata.json");
  ASSERT_TRUE(gd);
  (*gd)["vol"] = 0.3;
  h.writeTable("gamedata.json", *gd);
  h.enter("menuish");
  EXPECT_DOUBLE_EQ(h.app().audio().volume(), 0.3);
  // The scene plays its music at vol / 2, so a saved 0.3 gives 0.15 on the music channel.
  EXPECT_DOUBLE_EQ(h.app().audio().volume(core::kMusicChannel), 0.15) << "the menu's music plays at half";
  EXPECT_EQ(h.app().audio().reserved(), 2);
}
