// Easing curves, timers and transitions on the virtual clock.
#include <gtest/gtest.h>

#include "engine/display/shapes.h"
#include "support/fixture_resources.h"

using namespace eng;
using testing_support::FixtureResources;
using testing_support::Harness;

// Checks the easing curves as plain functions, then runs timers and transitions by advancing the
// harness's virtual clock. A Timers or Tweens object owns what it starts and hands back a handle
// for pausing, resuming or cancelling it. Callbacks count into local variables, so each test can
// compare what ran with the time that has passed.
TEST(Easing, EndsAndMidpoints) {
  struct Case { Ease e; double mid; };
  // The midpoints follow from the formulas: out-cubic gives 1 - 0.5^3 = 0.875, out-quintic 1 -
  // 0.5^5 = 0.96875. An in-curve mirrors its out-curve, hence 1 - 0.765625 for in-bounce.
  const Case cases[] = {
      {Ease::linear, 0.5},      {Ease::inCubic, 0.125},  {Ease::outCubic, 0.875},
      {Ease::inOutCubic, 0.5},  {Ease::outQuintic, 0.96875}, {Ease::outCircular, std::sqrt(0.75)},
      {Ease::outBounce, 0.765625}, {Ease::inBounce, 1 - 0.765625}, {Ease::inOutBack, 0.5},
      {Ease::outBack, 1.0876975},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(int(c.e));
    EXPECT_NEAR(ease(c.e, 0), 0, 1e-9);
    EXPECT_NEAR(ease(c.e, 1), 1, 1e-9);
    EXPECT_NEAR(ease(c.e, 0.5), c.mid, 1e-6);
  }
  EXPECT_GT(ease(Ease::outBack, 0.7), 1.0) << "out-back overshoots before settling";
  EXPECT_EQ(easeByName("outBounce"), Ease::outBounce);
  EXPECT_FALSE(easeByName("wobble"));
}

class ClockTest : public ::testing::Test {
 protected:
  FixtureResources res;
  Harness h{{.resourceDir = res.path()}};
};

TEST_F(ClockTest, TimersOnceCountedEndlessAndFractional) {
  Timers timers;
  int once = 0, counted = 0, endless = 0;
  std::vector<int> iterations;
  timers.after(100, [&] { ++once; });
  // Due at 250.5, 501 and 751.5 ms, and then finished; the callback's argument counts from 1.
  timers.every(250.5, 3, [&](int i) { ++counted; iterations.push_back(i); });
  // A count of 0 means no limit. By 99 + 5 + 2000 = 2104 ms it has fired twice, at 1000 and 2000.
  auto forever = timers.every(1000, 0, [&](int) { ++endless; });
  h.advance(99);
  EXPECT_EQ(once, 0);
  h.advance(5);
  EXPECT_EQ(once, 1);
  h.advance(2000);
  EXPECT_EQ(counted, 3);
  EXPECT_EQ(iterations, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(endless, 2);
  forever.cancel();
  h.advance(5000);
  EXPECT_EQ(endless, 2);
  EXPECT_EQ(once, 1);
}

TEST_F(ClockTest, TimerPauseKeepsRemainingTime) {
  Timers timers;
  int fired = 0;
  auto t = timers.after(1000, [&] { ++fired; });
  h.advance(400);
  t.pause();
  h.advance(5000);
  EXPECT_EQ(fired, 0);
  t.resume();
  // 400 of the 1000 ms ran before the pause, so 600 remain: 550 is still too early, and the next
  // 100 pass the mark.
  h.advance(550);
  EXPECT_EQ(fired, 0);
  h.advance(100);
  EXPECT_EQ(fired, 1);
  t.cancel();  // cancelling a finished timer is harmless
}

TEST_F(ClockTest, OwnerGoneMeansNoCallback) {
  int fired = 0;
  {
    // The inner scope destroys the owner while its timer is still pending. Callbacks capture by
    // reference, so one that ran after its owner had gone could touch dead variables.
    Timers timers;
    timers.after(100, [&] { ++fired; });
  }
  h.advance(500);
  EXPECT_EQ(fired, 0);
}

TEST_F(ClockTest, TransitionsToFromByWithDelayAndCallback) {
  auto r = h.app().stage().rect({.w = 10, .h = 10, .x = 0, .y = 0});
  Tweens tweens;
  bool done = false;
  // Nothing moves for the first 500 ms, x is about halfway at 1000, and the end comes at 1500,
  // before the last check at 1600.
  tweens.to(r, {.time = 1000, .delay = 500, .x = 100, .alpha = 0}, [&] { done = true; });
  h.advance(500);
  EXPECT_NEAR(r->x, 0, 1e-9);
  h.advance(500);
  EXPECT_NEAR(r->x, 50, 4);
  h.advance(600);
  EXPECT_EQ(r->x, 100);
  EXPECT_EQ(r->alpha, 0);
  EXPECT_TRUE(done);

  tweens.by(r, {.time = 100, .y = 30});
  h.advance(200);
  EXPECT_EQ(r->y, 30);
  // The value held now, 1, becomes the end of the transition, and the 3 given here is only its
  // start.
  tweens.from(r, {.time = 100, .xScale = 3});
  EXPECT_EQ(r->xScale, 3) << "a from-transition jumps to its start at once";
  h.advance(200);
  EXPECT_EQ(r->xScale, 1);
}

TEST_F(ClockTest, TransitionPauseAndCancel) {
  auto r = h.app().stage().rect({.w = 10, .h = 10});
  Tweens tweens;
  bool done = false;
  auto t = tweens.to(r, {.time = 1000, .x = 100}, [&] { done = true; });
  h.advance(500);
  t.pause();
  double at = r->x;
  h.advance(3000);
  EXPECT_EQ(r->x, at);
  t.resume();
  h.advance(600);
  EXPECT_TRUE(done);
  done = false;
  auto c = tweens.to(r, {.time = 100, .x = 0}, [&] { done = true; });
  // Cancelled before a frame has run, so x stays at the 100 the first transition left and the
  // callback is dropped.
  c.cancel();
  h.advance(500);
  EXPECT_FALSE(done);
  EXPECT_EQ(r->x, 100);
}

TEST_F(ClockTest, RemovedObjectEndsItsTransitionsSilently) {
  auto g = h.app().stage().group();
  auto r = g->rect({.w = 10, .h = 10});
  Tweens tweens;
  bool done = false;
  tweens.to(r, {.time = 1000, .x = 100}, [&] { done = true; });
  g->removeSelf();  // the parent goes, and the child with it
  h.advance(2000);
  EXPECT_FALSE(done);
  // The handle notices that its object is gone: using it throws instead of reaching freed memory.
  EXPECT_FALSE(r.valid());
  EXPECT_THROW(r->x = 1, StaleRef);
  EXPECT_EQ(h.app().tweenSystem().running(), 0u);
}

TEST_F(ClockTest, TimersStartedByATimerWaitForTheNextFrame) {
  Timers timers;
  int chain = 0;
  // A named std::function, because the callback has to refer to itself to start the next link.
  std::function<void()> again = [&] {
    ++chain;
    timers.after(0, again);  // "check again at once" must not hold the frame
  };
  timers.after(0, again);
  h.frame();
  EXPECT_EQ(chain, 1);
  h.advance(1000);
  // One link is already counted from the single frame above, so the bounds leave 29 to 31 for this
  // second.
  EXPECT_LE(chain, 32) << "at most one link of the chain a frame";
  EXPECT_GE(chain, 30);
}
