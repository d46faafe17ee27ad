// Scripted play of the prize wheel and the box game (`play win` / `play lose`), from entry to the
// hand-over: what each way of playing leaves in the save.
#include <algorithm>
#include <random>
#include <string>

#include "engine/headless/script.h"
#include "rounds/boxRound/rules.h"
#include "wheelbox_fixture.h"

using wheelbox_test::oneGame;

namespace {

class Play : public wheelbox_test::RoundTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    h.stubScene("levelScreen");  // the save stays as the round left it
  }
  // Plays to the hand-over; returns the virtual time it took.
  double play(bool win) {
    const double from = h.app().now();
    auto r = eng::runScript(h.app(), win ? "play win\n" : "play lose\n", shots.path());
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(h.scene(), "levelScreen");
    return h.app().now() - from;
  }
  testing_support::TempDir shots;
};

std::string winOrLose(const ::testing::TestParamInfo<bool>& i) { return i.param ? "Win" : "Lose"; }

}  // namespace

class WheelPlay : public Play {};

// A win closes the help and spins at once; a loss leaves the button alone until the clock spins
// the wheel at 30 s. Either way exactly one prize is won and the level is complete.
TEST_P(WheelPlay, SpinsOnceAndCompletesTheLevel) {
  const bool win = GetParam();
  auto g = oneGame(3);
  g.wheelhelp = false;
  g.lives[1] = g.Pass[1] = 2;
  g.clue[1] = g.timeRewind[1] = 1;
  start("wheelRound", g, 11);
  const double took = play(win);
  if (win) EXPECT_LT(took, 30000);
  else EXPECT_GT(took, 30000 + 16000);
  const auto gd = saved();
  EXPECT_TRUE(gd.levelComplete);
  EXPECT_TRUE(gd.addShovel);
  EXPECT_TRUE(gd.wheelhelp);
  const core::Money won = gd.score[1] - 12000;
  const int tokens = gd.lives[1] + gd.Pass[1] + gd.clue[1] + gd.timeRewind[1] - 6;
  EXPECT_TRUE((won == 0 && tokens == 1) || (tokens == 0 && (won == 10000 || won == 50000)))
      << "one prize: " << won << " and " << tokens << " tokens";
}

INSTANTIATE_TEST_SUITE_P(Moves, WheelPlay, ::testing::Bool(), winOrLose);

class BoxPlay : public Play {};

// Box 1 is kept and the others opened in number order. A win refuses every offer and ends with
// the better of box 1 and box 12 (with this seed box 12, so the win exchanges); a loss takes the
// first offer, made after boxes 2 to 6.
TEST_P(BoxPlay, PaysWhatTheWayOfPlayingEarns) {
  using namespace rounds::box;
  const bool win = GetParam();
  constexpr uint32_t seed = 7;
  start("boxRound", oneGame(15), seed);
  std::mt19937 rng(seed);
  Boxes boxes = deal([&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); });
  Money expected = std::max(boxes[1], boxes[12]);
  if (!win) {
    for (int b = 2; b <= 6; ++b) boxes[b] = 0;
    expected = calculateOffer(boxes, 1);
  }
  play(win);
  const auto gd = saved();
  EXPECT_EQ(gd.score[1], 12000 + expected);
  EXPECT_TRUE(gd.levelComplete);
  EXPECT_TRUE(gd.addShovel);
}

INSTANTIATE_TEST_SUITE_P(Moves, BoxPlay, ::testing::Bool(), winOrLose);
