// The gold-coin sheet and the coin shower: the coins made hidden at set-up, one launch per
// interval towards the money text, never more than twenty, and the reset for a second shower.
#include <gtest/gtest.h>

#include <cmath>

#include "core/coinShower.h"
#include "support/harness.h"

using core::coinShower;
using testing_support::Harness;

namespace {

// A money-throwing scene: the physics world runs while it is current.
class ShowerScene : public eng::Scene {
 public:
  void show() override {
    app().physics().start();
    view().image("images/backdrop3.png", {.w = 1425, .h = 1070, .x = app().contentWidth() / 2,
                                          .y = app().contentHeight() / 2});
  }
  void hide() override { app().physics().stop(); }
};

}  // namespace

// SetUp enters the scene by this exact string, so the two must change together.
ENG_REGISTER_SCENE("coinShowerTestScene", ShowerScene);

class CoinShower : public ::testing::Test {
 protected:
  void SetUp() override { h.enter("coinShowerTestScene"); }
  eng::Group& view() { return h.app().scenes().current()->view(); }
  double hh() { return h.app().contentHeight(); }
  // Counts visible display objects instead of asking launched(), so a test can check one against
  // the other. It dereferences every entry, so prepare has to come first.
  int shownCoins() {
    int n = 0;
    for (auto& c : shower.coins()) n += c->isVisible ? 1 : 0;
    return n;
  }
  // Members are destroyed in reverse order, so the shower goes while the app that holds its coins
  // and bodies still exists.
  Harness h;
  coinShower shower;
};

TEST_F(CoinShower, SheetHoldsTwelveFramesAndEachSequencePlaysItsFirstFramesInHalfASecond) {
  auto sheet = core::goldCoinSheet();
  EXPECT_EQ(sheet.path, "images/goldcoin.png");
  EXPECT_EQ(sheet.frameWidth, 70);
  EXPECT_EQ(sheet.frameHeight, 70);
  EXPECT_EQ(sheet.numFrames, 12);
  auto seqs = core::coinSequences();
  ASSERT_EQ(seqs.size(), 12u);
  for (int k = 1; k <= 12; ++k) {
    // Names count from 1 and the vector from 0: for k = 3, seqs[2] is "coin3" and plays frames 1
    // to 3 in 500 ms.
    auto& s = seqs[k - 1];
    EXPECT_EQ(s.name, "coin" + std::to_string(k));
    EXPECT_EQ(s.start, 1);
    EXPECT_EQ(s.count, k);
    EXPECT_DOUBLE_EQ(s.time, 500);
    EXPECT_EQ(s.loopCount, 0) << "loops without end";
  }
}

TEST_F(CoinShower, PrepareMakesTwentyHiddenCoinsAtTheLaunchPointAndNoBodies) {
  const size_t before = h.app().physics().bodyCount();
  shower.prepare(view(), {711, hh() - 490});
  for (auto& c : shower.coins()) {
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->isVisible);
    EXPECT_DOUBLE_EQ(c->x, 711);
    EXPECT_DOUBLE_EQ(c->y, hh() - 490);
    EXPECT_DOUBLE_EQ(c->width, 70);
    EXPECT_EQ(c->sequence(), "coin12");
    EXPECT_FALSE(c->isPlaying());
  }
  EXPECT_EQ(shower.launched(), 0);
  EXPECT_EQ(h.app().physics().bodyCount(), before);
}

TEST_F(CoinShower, OneCoinPerIntervalFliesToTheMoneyTextSpinningAndThenFalls) {
  const struct {
    eng::Vec2 from;
    double interval, flight, offset;
  } users[] = {
      {{711, 0}, 200, 1500, 0},      // a map's chest, 490 above the bottom
      {{711 - 550, 0}, 150, 1000, 711},  // a ladder prize
  };
  for (auto u : users) {
    coinShower s;
    // The y of 0 in the table is only a placeholder, since the real height depends on the content
    // height. A positive offset marks the ladder prize, which starts at 0.84 of it.
    const eng::Vec2 from{u.from.x, u.offset > 0 ? 0.84 * hh() : hh() - 490};
    s.prepare(view(), from);
    const size_t before = h.app().physics().bodyCount();
    s.launch({.from = from, .interval = u.interval, .flightTime = u.flight, .offset = u.offset});
    EXPECT_EQ(s.launched(), 0) << "the first coin goes after one interval";
    h.advance(u.interval + 1);
    EXPECT_EQ(s.launched(), 1);
    auto& first = s.coins()[0];
    EXPECT_TRUE(first->isVisible);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(first->sequence(), "coin12");
    EXPECT_EQ(h.app().physics().bodyCount(), before + 1);
    // The spin is not fixed, so it is read back: the same number is the body's angular velocity
    // and also shifts the point where the coin lands.
    const int r = s.spins()[0];
    EXPECT_GE(r, -360);
    EXPECT_LE(r, 360);
    auto body = h.app().physics().bodyOf(first);
    ASSERT_TRUE(body);
    EXPECT_EQ(body.type(), eng::BodyType::dynamicBody);
    EXPECT_NEAR(body.angularVelocity(), r, 1e-3);

    h.advance(u.interval * 4);
    EXPECT_EQ(s.launched(), 5);
    // The first coin's move ends at (its x + offset + r, 0.15 h + 84) ...
    h.advance(u.flight - u.interval * 4 - 40);
    // The advances add up to interval + flight - 39 ms, for the chest 1661 of 1700. The coin is
    // just short of its target, which the tolerance of 60 allows for.
    EXPECT_NEAR(first->x, from.x + u.offset + r, 60);
    EXPECT_NEAR(first->y, 0.15 * hh() + 84, 60);
    const double yEnd = first->y;
    // ... and then it falls away.
    h.advance(1500);
    // y grows downwards, so falling raises it.
    EXPECT_GT(first->y, yEnd + 20);
    // Takes this pass's bodies out of the shared world before the next pass counts what is there.
    s.reset();
  }
}

TEST_F(CoinShower, NeverMoreThanTwentyAndASecondShowerNeedsTheReset) {
  const eng::Vec2 from{500, hh() - 490};
  shower.prepare(view(), from);
  const size_t before = h.app().physics().bodyCount();
  shower.launch({.from = from, .interval = 150, .flightTime = 1500});
  // Time for thirty launches at one per 150 ms; the twentieth falls at 3000 ms, so the count of 20
  // comes from the limit and not from the clock.
  h.advance(150 * 30);
  EXPECT_EQ(shower.launched(), 20);
  EXPECT_EQ(shownCoins(), 20);
  EXPECT_FALSE(shower.running());
  shower.launch({.from = from, .interval = 150, .flightTime = 1500});
  h.advance(1000);
  EXPECT_EQ(shower.launched(), 20) << "no coin beyond the twentieth without a reset";

  shower.reset();
  EXPECT_EQ(shower.launched(), 0);
  EXPECT_EQ(shownCoins(), 0);
  EXPECT_EQ(h.app().physics().bodyCount(), before) << "the coins left the world";
  for (auto& c : shower.coins()) {
    EXPECT_DOUBLE_EQ(c->x, from.x);
    EXPECT_DOUBLE_EQ(c->y, from.y);
  }
  const size_t objects = view().children().size();
  shower.launch({.from = from, .interval = 150, .flightTime = 1500});
  h.advance(150 * 21);
  EXPECT_EQ(shower.launched(), 20) << "a full second shower";
  EXPECT_EQ(view().children().size(), objects) << "a launch creates no display object";
}

TEST_F(CoinShower, ALaunchStoppedPartWayLeavesTheRestUnlaunchedAndLeavingTakesTheBodies) {
  const eng::Vec2 from{500, 600};
  const size_t before = h.app().physics().bodyCount();
  shower.prepare(view(), from, /*bodies=*/true);
  EXPECT_EQ(h.app().physics().bodyCount(), before + 20) << "bodies at set-up when asked";
  shower.launch({.from = from, .interval = 100, .flightTime = 1000});
  // Launches fall at 100, 200, 300, 400 and 500 ms, so five are out and the sixth is 50 ms away.
  h.advance(550);
  EXPECT_EQ(shower.launched(), 5);
  shower.pause();
  h.advance(1000);
  EXPECT_EQ(shower.launched(), 5);
  shower.resume();
  // Exactly one launch fits in 101 ms, whether the timer goes on with its remaining 50 ms or
  // starts a whole interval again.
  h.advance(101);
  EXPECT_EQ(shower.launched(), 6);
  shower.stop();
  h.advance(1000);
  EXPECT_EQ(shower.launched(), 6);
  // All twenty bodies go, also those of the fourteen coins that were never launched.
  shower.removeBodies();
  EXPECT_EQ(h.app().physics().bodyCount(), before);
}
