// The skill wheel and the once-only help plaque in the test round.
#include <gtest/gtest.h>

#include "core/device.h"
#include "test_round.h"

using namespace mech_test;
using testing_support::Harness;

namespace {

class Wheel : public ::testing::Test {
 protected:
  // Runs before the harness member is destroyed, so the shared display is taken down while its app
  // still exists.
  void TearDown() override { core::guiTeardown(); }
  void start(core::Gamedata gd = testGame()) {
    // The options and the saved game must both be in place before the scene is entered.
    setup() = {.tick = 1000, .wheel = true};
    prepare(h, gd);
    h.enter("mechanicsTestRound");
  }
  // Gives null when another scene is current, so it must not be dereferenced after the round has
  // ended.
  TestRound* round() { return dynamic_cast<TestRound*>(h.app().scenes().current()); }
  core::GUIGroup& gui() { return *core::GUI(); }
  Harness h;
};

}  // namespace

TEST_F(Wheel, TurnsUntilTheCentreIsTouchedAndGivesTheSectorsMultiplier) {
  start();
  auto& w = round()->wheel;
  EXPECT_TRUE(w.spinning());
  h.advance(1000);
  const int index = w.index();
  EXPECT_EQ(w.outerAngle(), 8 * (index - 1)) << "index k stands for 8 (k - 1) degrees";
  // The rings turn opposite ways: index 4 puts the outer one at 24 degrees and the inner one at
  // 336, while index 1 gives 0 and 360.
  EXPECT_EQ(w.innerAngle(), 360 - 8 * (index - 1) == 0 ? 360 : 360 - 8 * (index - 1));
  EXPECT_EQ(gui().skillOuter->rotation, w.outerAngle());
  // One second has room for 11 clicks at 90 ms, so asking for more than 8 leaves slack.
  EXPECT_GT(h.countAudio("play", "sounds/clickclack.ogg"), 8u) << "a click every 90 ms";
  EXPECT_FALSE(round()->clock.running()) << "the clock waits for the wheel";
  ASSERT_TRUE(h.tap("skillInner"));
  EXPECT_FALSE(w.spinning());
  EXPECT_EQ(w.index(), index);
  EXPECT_EQ(w.multiplier(), rounds::skillMultiplier(index));
  size_t bonus = 0;
  for (const auto& e : h.audioLog())
    if (e.op == "play" && e.file == "sounds/bonus.ogg") {
      ++bonus;
      EXPECT_EQ(e.channel, 12);
    }
  EXPECT_EQ(bonus, 1u);
  h.advance(500);
  h.tap("skillInner");
  EXPECT_EQ(w.index(), index) << "later touches do nothing";
  // The wheel knows its multiplier from the touch on, but 500 ms later the round still holds 0; it
  // has the value by 2100 ms.
  EXPECT_EQ(round()->wheelMultiplier, 0) << "handed over once the picture has grown";
  h.advance(1600);
  EXPECT_EQ(round()->wheelMultiplier, w.multiplier());
}

TEST_F(Wheel, ATapWhileTheBannerFallsStopsIt) {
  start();
  h.advance(100);
  ASSERT_TRUE(h.tap("skillInner"));
  EXPECT_FALSE(round()->wheel.spinning());
}

TEST_F(Wheel, TheHelpPlaqueShowsOnceAndTheClockStartsWhenItCloses) {
  start();
  h.advance(300);
  h.tap("skillInner");
  h.advance(2100);
  EXPECT_TRUE(round()->help.showing());
  EXPECT_FALSE(round()->clock.running());
  EXPECT_TRUE(round()->gd().conhelp) << "set in the round's copy";
  h.advance(1100);
  EXPECT_TRUE(h.shown("helpTitle"));
  h.shot("mechanics-help-plaque");
  EXPECT_FALSE(h.tap("passButton")) << "the round's controls wait";
  ASSERT_TRUE(h.tap("helpClose"));
  EXPECT_TRUE(round()->clock.running());
  EXPECT_FALSE(h.shown("helpTitle"));
  // The flag is true in memory and false on disk at this point. The same file is read again after
  // the round has ended and then holds true.
  EXPECT_FALSE(core::Gamedata::fromJson(*h.table("gamedata.json")).conhelp) << "saved only at the round's end";
  // A solve pays at the wheel's multiplier and brings the rings back.
  h.advance(10100);
  const int m = round()->wheelMultiplier;
  round()->solve();
  h.advance(600);
  // The clock ran 10100 ms at 1000 ms a tick, so 10 of its 60 steps are gone and 50 are paid, at
  // the saved rate of 10: a multiplier of 25 gives 12500.
  EXPECT_EQ(round()->money.lastTotal(), 50 * m * 10);
  EXPECT_EQ(gui().skillOuter->alpha, 1);
  h.advance(2600);
  h.shot("mechanics-sum-display");
  h.advance(8000);
  ASSERT_EQ(h.scene(), "levelScreen");
  EXPECT_TRUE(core::Gamedata::fromJson(*h.table("gamedata.json")).conhelp);
  EXPECT_FALSE(gui().skillOuter->isVisible) << "the clean-up hides the rings";
}

TEST_F(Wheel, WithTheFlagSetTheClockStartsAsSoonAsThePictureHasGrown) {
  auto gd = testGame();
  // Must be set before start saves the game, since the round decides from its loaded copy whether
  // to show the plaque.
  gd.conhelp = true;
  start(gd);
  h.advance(200);
  h.tap("skillInner");
  h.advance(2100);
  EXPECT_FALSE(round()->help.showing());
  EXPECT_TRUE(round()->clock.running());
}
