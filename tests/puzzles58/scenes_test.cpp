// The tower of stones, the sliding picture, copy the sequence and the marble maze as scenes on the
// virtual clock: moves, resets and stages as the player meets them, and the marble's world held
// and freed by falls, rewinds and suspends.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/device.h"
#include "engine/physics.h"
#include "puzzles/fixture.h"

namespace puzzles_test {
namespace {

class Puzzles58 : public PuzzleTest {
 protected:
  eng::Vec2 at(const std::string& name) {
    auto o = h.find(name);
    return o ? eng::Vec2{o->x, o->y} : eng::Vec2{-1, -1};
  }
  double cx() { return h.app().contentWidth() / 2; }
  double cy() { return h.app().contentHeight() / 2; }
};

// ---- Tower of stones ----

TEST_F(Puzzles58, TowerResetDuringAMoveLeavesEveryBlockOnceAtTheStart) {
  start("puzzleRound5", game(1));
  h.advance(9100);  // the intro
  // Mid-carry of a legal move, and mid-return of an illegal one: the reset cancels what is left.
  for (int illegal = 0; illegal < 2; ++illegal) {
    SCOPED_TRACE(illegal);
    ASSERT_TRUE(h.tap("stand1"));
    h.advance(300);
    ASSERT_TRUE(h.tap(illegal ? "stand1" : "stand3"));
    if (illegal) {
      // 3 goes to stand 3, then 4 onto it: illegal, and on its way back when the reset comes.
      h.advance(1000);
      ASSERT_TRUE(h.tap("stand1"));
      h.advance(300);
      ASSERT_TRUE(h.tap("stand3"));
      h.advance(1200);
    } else {
      h.advance(450);
    }
    ASSERT_TRUE(h.tap("resetButton"));
    h.advance(3000);  // long past every step the move had left
    for (int b = 3; b <= 6; ++b) {
      EXPECT_NEAR(at("stoneBlock" + std::to_string(b)).x, cx() - 225, 0.01) << b;
      EXPECT_NEAR(at("stoneBlock" + std::to_string(b)).y, cy() + 18 + 26 * (b - 1), 0.01) << b;
    }
    EXPECT_TRUE(h.shown("stand1") && h.shown("stand2") && h.shown("stand3"));
  }
  // From there the tower still solves: every block is where the contents say.
  ASSERT_EQ(round()->playMoves(true).size(), 2u);
  for (int i = 0; i < 40 && h.scene() == "puzzleRound5" && !round()->solved(); ++i) {
    for (const auto& n : round()->playMoves(true)) h.tap(n);
    h.advance(900);
  }
  EXPECT_TRUE(round()->solved());
}

TEST_F(Puzzles58, TowerIllegalMoveGoesBackAndAnEmptyStandLiftsNothing) {
  start("puzzleRound5", game(1));
  h.advance(9100);
  const int beeps = plays("sounds/negativebeep.ogg");
  h.tap("stand1");  // 3 to stand 2
  h.advance(300);
  h.tap("stand2");
  h.advance(900);
  h.tap("stand1");  // 4 onto 3: illegal
  h.advance(300);
  h.tap("stand2");
  h.advance(900);
  EXPECT_EQ(plays("sounds/negativebeep.ogg"), beeps + 1);
  EXPECT_FALSE(h.shown("stand1"));  // the block is on its way back
  h.advance(900);
  EXPECT_NEAR(at("stoneBlock4").x, cx() - 225, 0.01);
  EXPECT_NEAR(at("stoneBlock4").y, cy() + 148 - 26 * 2, 0.01);
  EXPECT_TRUE(h.shown("stand1"));
  // An empty stand with nothing held: no lift, no sound.
  const int lifts = plays("sounds/stoneUp.ogg");
  h.tap("stand3");
  h.advance(300);
  EXPECT_EQ(plays("sounds/stoneUp.ogg"), lifts);
}

// ---- Sliding picture ----

TEST_F(Puzzles58, SlidingPictureShuffleLeavesOneTilePerCellAndSolves) {
  for (int seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    h.app().seed(seed);
    start("puzzleRound6", game(1));
    h.advance(1400);  // the shuffle and the last tile's glide
    std::set<std::pair<long, long>> cells;
    int shown = 0;
    for (int i = 1; i <= 16; ++i) {
      if (!h.shown("tile" + std::to_string(i))) continue;
      ++shown;
      auto p = at("tile" + std::to_string(i));
      cells.insert({std::lround(p.x), std::lround(p.y)});
    }
    EXPECT_EQ(shown, 15);
    EXPECT_EQ(cells.size(), 15u);  // no two tiles in one cell
    for (const auto& n : round()->playMoves(true)) ASSERT_TRUE(h.tap(n)) << n;
    EXPECT_TRUE(round()->solved());
    untilSceneChange(10000);
  }
}

// ---- Copy the sequence ----

TEST_F(Puzzles58, SequenceStagesGrowAndAWrongPadStartsAgain) {
  start("puzzleRound7", game(1));  // AZTEC: 3, 6 and 9
  auto tones = [this] {
    int n = 0;
    for (int k = 1; k <= 4; ++k) n += plays("sounds/simon" + std::to_string(k) + ".ogg");
    return n;
  };
  h.advance(2900);
  h.tap("pad1");  // before the first turn: the pads take no taps
  EXPECT_EQ(tones(), 0);
  h.advance(3000 + 200);  // stage 1 plays its three lights, 1000 ms apart
  EXPECT_EQ(tones(), 3);
  auto moves = round()->playMoves(true);
  ASSERT_EQ(moves.size(), 3u);
  for (auto& m : moves) h.tap(m);
  EXPECT_EQ(tones(), 6);
  h.advance(3000 + 6 * 700 + 100);
  EXPECT_EQ(tones(), 12);  // stage 2: six lights
  moves = round()->playMoves(true);
  ASSERT_EQ(moves.size(), 6u);
  // A wrong first pad is not told until the sixth tap; then "try again" and stage 1 once more.
  const std::string wrong = moves[0] == "pad1" ? "pad2" : "pad1";
  h.tap(wrong);
  for (size_t i = 1; i < 6; ++i) h.tap(moves[i]);
  h.advance(500);
  EXPECT_TRUE(h.shown("tryAgain"));
  const int before = tones();
  h.advance(2500 + 3 * 1000 + 200);
  EXPECT_EQ(tones(), before + 3);
  EXPECT_EQ(round()->playMoves(true).size(), 3u);
  EXPECT_FALSE(round()->solved());
}

// ---- Marble maze ----

class MarbleTest : public Puzzles58 {
 protected:
  eng::Physics& world() { return h.app().physics(); }
  void putMarble(eng::Vec2 p) {
    auto m = h.find("marble");
    m->x = p.x;
    m->y = p.y;
  }
};

TEST_F(MarbleTest, RunsAtSixtyUnitsAMetreAndAFinishInTheIntroStartsTheClock) {
  auto gd = game(2, 8);
  gd.marCount[1] = 11;
  start("puzzleRound8", gd);
  EXPECT_EQ(world().scale(), 60);
  EXPECT_EQ(world().gravity().x, -20);
  h.app().sensors().setTilt(0.5, -0.25);  // a pull to the right and up the screen
  h.advance(100);
  EXPECT_NEAR(world().gravity().x, 5, 1e-9);
  EXPECT_NEAR(world().gravity().y, -10, 1e-9);
  EXPECT_EQ(saved().marCount[1], 11);  // raised at entry, saved at the end
  // Straight onto the finish in the intro: the clock starts first, so the solve has a dial.
  putMarble(at("mazeFinish"));
  h.advance(1200);
  ASSERT_TRUE(round()->solved());
  EXPECT_GE(round()->clock.position(), 1);
  EXPECT_TRUE(world().paused());
  untilSceneChange(10000);
  EXPECT_EQ(saved().marCount[1], 12);
  EXPECT_GT(saved().score[1], 0);
}

TEST_F(MarbleTest, AHoleAndARewindEachHoldTheWorldUntilBothAreOver) {
  start("puzzleRound8", game(3, 8));
  h.advance(8100);  // the intro
  ASSERT_TRUE(h.find("hole1"));
  h.advance(3000);
  putMarble(at("hole1"));
  h.advance(100);
  ASSERT_TRUE(world().paused());  // falling
  ASSERT_TRUE(h.tap("timeButton"));  // the rewind holds it too
  h.advance(2000);                   // the fall is over, the rewind is not
  EXPECT_TRUE(world().paused());
  EXPECT_NEAR(at("marble").x, at("mazeStart").x, 0.01);
  h.advance(3200);  // the clock restarts
  EXPECT_FALSE(world().paused());
}

TEST_F(MarbleTest, ASuspendHoldsTheWorldAndTheTiltUntilTheDimScreenIsTouched) {
  start("puzzleRound8", game(3, 8));
  h.advance(8100);
  core::pauseGame();
  EXPECT_TRUE(world().paused());
  h.app().sensors().setTilt(-1, 0);
  core::resumeGame();
  const auto before = at("marble");
  h.advance(2000);
  EXPECT_NEAR(at("marble").x, before.x, 0.01);
  EXPECT_NEAR(at("marble").y, before.y, 0.01);
  EXPECT_TRUE(world().paused());
  h.tap("dimScreen");
  h.advance(500);
  EXPECT_FALSE(world().paused());
  EXPECT_NEAR(world().gravity().y, 20, 1e-9);  // the tilt steers again
}

TEST_F(MarbleTest, TimeUpBringsTheMazeBackAndTheBonusGameGoesToTheMenu) {
  auto gd = game(1, 4);
  gd.firstGame = true;
  gd.marBonus = true;
  gd.numberOfPlayers = 0;
  gd.marCount[1] = 31;
  gd.lives[1] = -1;
  start("puzzleRound8", gd);  // the bonus game after maze 30: maze 1, no intro
  EXPECT_TRUE(round()->clock.running());
  h.app().sensors().setTilt(0, 0);
  untilSceneChange(70000);
  EXPECT_EQ(h.scene(), "menu");
  EXPECT_EQ(saved().marCount[1], 1);  // raised to 2 at entry, lowered at time up
  EXPECT_EQ(saved().lives[1], -1);
}

TEST_F(MarbleTest, TheBonusGamePaysItsSolveAsTheBoardDoes) {
  auto gd = game(1, 4);
  gd.firstGame = true;
  gd.marBonus = true;
  gd.numberOfPlayers = 0;
  gd.marCount[1] = 3;
  gd.score[1] = 0;
  gd.perSec[1] = 10;
  start("puzzleRound8", gd);  // no intro: the clock runs at once
  h.advance(2000);
  putMarble(at("mazeFinish"));
  h.advance(1200);
  ASSERT_TRUE(round()->solved());
  untilSceneChange(10000);
  EXPECT_EQ(h.scene(), "menu");
  const auto after = saved();
  EXPECT_GT(after.score[1], 0) << "the steps left are paid into the slot's money";
  EXPECT_EQ(after.marCount[1], 4);
  EXPECT_TRUE(after.GameOver);
}

}  // namespace
}  // namespace puzzles_test
