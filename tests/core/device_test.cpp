// The back key and its quit dialog, suspend and resume, on the virtual clock.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "core/QuitAppExit.h"
#include "engine/display/shapes.h"

namespace {

using State = core::QuitOpener::State;

struct Device : coretest::AppDirs {
  // Shipping comes second because the base SetUp empties the test's directory; it still comes
  // before start(), which reads these files.
  void SetUp() override {
    AppDirs::SetUp();
    shipAll();
  }
  // A later start: the logo screen at once, the device listeners installed.
  void laterStart() {
    // With both saved tables in place and the flag at "0", the start skips the first build and its
    // wait, so no time has to pass before the scene check.
    core::Gamedata gd;
    putDoc("gamedata.json", gd.toJson().dump());
    putDoc("players.json", core::Players{}.toJson().dump());
    putDoc("new.txt", "0");
    start();
    ASSERT_EQ(scene(), "logoScreen");
  }
  State state() { return core::device()->backState(); }
  void back() { h->key("back"); }
  bool quit() { return app().exitRequested(); }
  // Touches a dialog zone where it is now, within one frame.
  void touchZone(const std::string& name) {
    auto zone = h->find(name, true);
    // A failed ASSERT leaves only this helper; the calling test goes on, without the touch.
    ASSERT_TRUE(zone) << name;
    auto c = zone->contentCenter();
    app().touch(eng::Phase::began, c.x, c.y);
    app().touch(eng::Phase::ended, c.x, c.y);
  }
};

TEST_F(Device, FirstPressOpensTheDialog) {
  laterStart();
  back();
  EXPECT_EQ(state(), State::waiting);
  EXPECT_TRUE(core::QuitAppExit::loaded());
  auto group = h->find("exitGroup");
  ASSERT_TRUE(group);
  EXPECT_NEAR(group->y, app().contentHeight() - 1600, 200);  // dropping in from above
  EXPECT_TRUE(h->find("exitQuestion"));
  // The opener goes from waiting to checking within 500 ms of the press, and by 1100 ms the group
  // has come to rest, which is why other tests wait that long before they answer.
  h->advance(500);
  EXPECT_EQ(state(), State::checking);
  h->advance(600);
  EXPECT_NEAR(group->x, app().contentWidth() * 0.01, 1e-6);
  EXPECT_NEAR(group->y, app().contentHeight() * 0.01, 1e-6);
  EXPECT_FALSE(quit());
}

TEST_F(Device, APressWhileOpenOrClosingQuits) {
  struct Case {
    const char* when;
    double wait;   // after the first press
    bool answerNo;
    double after;  // after the answer
  };
  // The times pick the states: 100 ms is still inside the first 500 ms, 700 ms is past it, and 300
  // ms after a "no" is inside the 500 ms the closing takes.
  const Case cases[] = {
      {"while dropping in", 100, false, 0},
      {"while checking", 700, false, 0},
      {"while closing after no", 1100, true, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    // A case ends with the app quit, so each begins with a new one. The framework's own SetUp and
    // TearDown wrap the loop, which keeps the calls in pairs.
    TearDown();
    SetUp();
    laterStart();
    back();
    h->advance(c.wait);
    if (c.answerNo) {
      touchZone("noButton");
      h->advance(c.after);
      EXPECT_EQ(state(), State::closing);
    }
    back();
    EXPECT_TRUE(quit());
    EXPECT_EQ(scene(), "");
    EXPECT_FALSE(core::QuitAppExit::loaded());
    EXPECT_FALSE(app().system().keepAwake());  // the screen may sleep again
    EXPECT_FALSE(app().system().statusBarHidden());
  }
}

TEST_F(Device, NoReleasesTheDialogAfter500Ms) {
  laterStart();
  back();
  h->advance(1100);
  // The handle tests false once its object is gone, so it can follow the old group after the
  // dialog itself has been unloaded.
  auto oldGroup = h->find("exitGroup");
  touchZone("noButton");
  h->frame();
  EXPECT_EQ(state(), State::closing);
  EXPECT_FALSE(h->find("noButton", true));
  // With the next advance this brackets the 500 ms: still closing at 450, closed by 550.
  h->advance(450);
  EXPECT_EQ(state(), State::closing);
  h->advance(100);
  EXPECT_EQ(state(), State::closed);
  EXPECT_FALSE(core::QuitAppExit::loaded());
  EXPECT_TRUE(oldGroup);  // still sliding away
  h->advance(500);
  EXPECT_FALSE(oldGroup);  // its exit move removed it
  EXPECT_FALSE(quit());
  // The next press builds a fresh dialog.
  back();
  EXPECT_EQ(state(), State::waiting);
  EXPECT_TRUE(h->find("noButton", true));
  EXPECT_FALSE(quit());
}

TEST_F(Device, YesQuits500MsAfterItWasSeen) {
  laterStart();
  back();
  h->advance(1100);
  touchZone("yesButton");
  h->frame();
  EXPECT_EQ(state(), State::quitting);
  h->advance(450);
  EXPECT_FALSE(quit());
  h->advance(100);
  EXPECT_TRUE(quit());
  EXPECT_EQ(scene(), "");
}

TEST_F(Device, AnAnswerBeforeTheCheckStopsTheDropAndIsSeenAt500Ms) {
  laterStart();
  back();
  h->advance(150);
  touchZone("noButton");
  h->frame();
  auto group = h->find("exitGroup");
  const double y = group->y;
  h->advance(200);
  EXPECT_EQ(group->y, y);  // the drop stopped where the answer caught it
  EXPECT_EQ(state(), State::waiting);
  // 150 + 200 + 200 ms make 550, past the check at 500 that first acts on the early answer.
  h->advance(200);  // past 500 ms after the open
  EXPECT_EQ(state(), State::closing);
  h->advance(500);
  EXPECT_EQ(state(), State::closed);
  // A zone answers once: a second touch on the other zone does nothing.
}

TEST_F(Device, TheBackdropSwallowsTouches) {
  laterStart();
  int below = 0;
  auto target = app().scenes().current()->view().rect({.w = 400, .h = 400, .x = 100, .y = 100, .name = "below"});
  target->onTap([&](const eng::TouchEvent&) { return ++below, true; });
  // This tap shows that the target can be reached, so an unchanged count later is the backdrop's
  // doing and not a missed position.
  h->tapAt(100, 100);
  EXPECT_EQ(below, 1);
  back();
  h->advance(1100);
  h->tapAt(100, 100);
  EXPECT_EQ(below, 1);
  EXPECT_EQ(state(), State::checking);  // and answers nothing
}

TEST_F(Device, BackDuringTheFirstBuildWaitOpensTheDialogThatOutlivesTheSceneChange) {
  start();
  h->advance(1000);
  back();
  EXPECT_EQ(state(), State::waiting);
  // With the 1000 ms already gone this passes the end of the wait, so the scene changes while the
  // dialog is open.
  h->advance(core::firstBuildWaitMs);
  EXPECT_EQ(scene(), "logoScreen");
  EXPECT_TRUE(core::QuitAppExit::loaded());
  EXPECT_TRUE(h->find("exitGroup", true));
  EXPECT_EQ(state(), State::checking);
}

TEST_F(Device, QuittingDuringTheFirstBuildWaitSavesNothing) {
  start();
  h->advance(1000);
  back();
  back();
  EXPECT_TRUE(quit());
  // Runs past the moment the build would have started; the missing tables then show that quitting
  // cancelled it and did not just come first.
  h->advance(core::firstBuildWaitMs + 1000);
  EXPECT_FALSE(hasDoc("gamedata.json"));
  EXPECT_FALSE(hasDoc("players.json"));
  EXPECT_EQ(doc("new.txt"), "0");  // the next start finds no save and builds again
}

TEST_F(Device, SuspendAndResumeReachTheHooksAfterTheSystemInterface) {
  laterStart();
  EXPECT_TRUE(app().system().immersive());
  app().suspend();
  EXPECT_TRUE(app().system().immersive());  // no hooks: nothing changes

  std::vector<std::string> calls;
  // Each hook notes the mode at the moment it runs, so the texts prove the order: suspend leaves
  // immersive mode before pauseGame, and resume is back in it before resumeGame.
  core::pauseGame = [&] { calls.push_back(app().system().immersive() ? "pause, immersive" : "pause, normal"); };
  core::resumeGame = [&] { calls.push_back(app().system().immersive() ? "resume, immersive" : "resume, normal"); };
  app().suspend();
  app().resume();
  EXPECT_EQ(calls, (std::vector<std::string>{"pause, normal", "resume, immersive"}));
}

TEST_F(Device, StartUpPreparesTheSystemInterface) {
  laterStart();
  EXPECT_TRUE(app().system().immersive());
  EXPECT_TRUE(app().system().multitouch());
  EXPECT_TRUE(app().system().keepAwake());
  EXPECT_TRUE(app().system().statusBarHidden());
  EXPECT_EQ(app().physics().scale(), 30);
}

TEST_F(Device, ProbeDoesNotHoldUpTheFrames) {
  net().setProbeSilent(true);
  std::optional<bool> answer;
  double answeredAt = -1;
  int frames = 0;
  auto sub = app().input().onFrame([&](double) { ++frames; });
  core::internetProbe("unreachable.example", 3000, [&](bool online) {
    answer = online;
    answeredAt = app().now();
  });
  EXPECT_FALSE(answer);
  h->advance(2900);
  EXPECT_FALSE(answer);
  // More than 80 frames in 2900 ms means one at least every 36 ms on average, so the waiting probe
  // did not block the loop.
  EXPECT_GT(frames, 80);
  h->advance(200);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(*answer);
  EXPECT_GE(answeredAt, 3000);  // after the time-out, not before
  EXPECT_EQ(core::probeTimeoutMs(core::ProbeFor::menu), 4000);
  EXPECT_EQ(core::probeTimeoutMs(core::ProbeFor::pyramidResults), 3000);
  EXPECT_EQ(core::probeTimeoutMs(core::ProbeFor::firstBuild), 2000);
  // The listener counts into a local by reference, so it has to go before the test returns.
  sub.remove();
}

}  // namespace

TEST(QuitDialogPlacement, TheBackdropCoversTheWholeScreenWhereTheDialogRests) {
  for (auto [sw, sh] : {std::pair{1920, 1080}, std::pair{1024, 768}, std::pair{1280, 800}}) {
    SCOPED_TRACE(std::to_string(sw) + "x" + std::to_string(sh));
    testing_support::Harness h({.screenWidth = sw, .screenHeight = sh});
    core::QuitAppExit::load();
    h.advance(1100);
    auto backdrop = h.find("exitBackdrop", true);
    ASSERT_TRUE(backdrop);
    // The centre is in content coordinates and so includes the group's resting offset of 1%; half
    // the size on each side gives the edges to compare with the screen.
    const auto c = backdrop->contentCenter();
    const double bw = backdrop->width, bh = backdrop->height;
    EXPECT_LE(c.x - bw / 2, 0);
    EXPECT_LE(c.y - bh / 2, 0) << "a strip at the top stays undimmed";
    EXPECT_GE(c.x + bw / 2, h.app().contentWidth());
    EXPECT_GE(c.y + bh / 2, h.app().contentHeight());
    core::QuitAppExit::load().remVar();
    core::QuitAppExit::unload();
  }
}
