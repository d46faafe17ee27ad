// Peg solitaire on the virtual clock: stones without a jump beep, a stone touched twice goes back,
// the reset and a stuck board return to the same start, and the scripted player solves.
#include <functional>

#include "puzzles/puzzleRound12/rules.h"
#include "second_series.h"

using namespace puzzles_test;

namespace {

class PegTest : public SecondSeries {
 protected:
  int emptyHole() {
    for (int k = 1; k <= 10; ++k)
      if (!h.shown("pegStone" + std::to_string(k))) return k;
    return 0;
  }
};

TEST_F(PegTest, StonesWithoutAJumpBeepAndAStoneTouchedTwiceIsPutBack) {
  start("puzzleRound12", game(2));
  const int s = emptyHole();
  EXPECT_TRUE(s == 2 || s == 3 || s == 5 || s == 7 || s == 8 || s == 9) << s;
  EXPECT_TRUE(h.shown("resetButton"));
  ASSERT_TRUE(h.tap("pegHole6"));
  h.advance(300);
  EXPECT_EQ(plays("sounds/negativebeep.ogg"), 1);
  h.advance(300);
  // A stone with a jump: lifted, then touched again, it goes back down where it was.
  const auto b = puzzles::pegs::startBoard(s);
  int mover = 0;
  for (int k = 1; k <= 10 && !mover; ++k)
    if (!puzzles::pegs::jumpsFrom(b, k).empty()) mover = k;
  ASSERT_TRUE(h.tap("pegHole" + std::to_string(mover)));
  h.advance(300);
  ASSERT_TRUE(h.tap("pegHole" + std::to_string(mover)));
  h.advance(300);
  EXPECT_EQ(plays("sounds/stoneDown.ogg"), 1);
  EXPECT_EQ(emptyHole(), s);
}

TEST_F(PegTest, AStuckBoardAndTheResetReturnToTheSameStart) {
  start("puzzleRound12", game(2));
  const int s = emptyHole();
  // Lift a stone with a jump, then reset while it waits for its target.
  auto b = puzzles::pegs::startBoard(s);
  const auto first = puzzles::pegs::solution(b).front();
  ASSERT_TRUE(h.tap("pegHole" + std::to_string(first.from)));
  h.advance(300);
  ASSERT_TRUE(h.tap("resetButton"));
  EXPECT_TRUE(h.shown("resetButtonGreen"));
  h.advance(1100);
  EXPECT_TRUE(h.shown("resetButton"));
  EXPECT_EQ(emptyHole(), s);
  // Play jumps that leave the board stuck: the sign shows and the start comes back.
  std::function<bool(const puzzles::pegs::Board&, std::vector<puzzles::pegs::Jump>&)> toStuck =
      [&](const puzzles::pegs::Board& now, std::vector<puzzles::pegs::Jump>& path) {
        if (puzzles::pegs::stuck(now)) return true;
        for (const auto& j : puzzles::pegs::jumps()) {
          if (!now[j.from] || !now[j.over] || now[j.to]) continue;
          path.push_back(j);
          if (toStuck(puzzles::pegs::apply(now, j), path)) return true;
          path.pop_back();
        }
        return false;
      };
  std::vector<puzzles::pegs::Jump> path;
  ASSERT_TRUE(toStuck(b, path));
  for (const auto& j : path) {
    ASSERT_TRUE(h.tap("pegHole" + std::to_string(j.from)));
    h.advance(300);
    ASSERT_TRUE(h.tap("pegHole" + std::to_string(j.to)));
    h.advance(300);
  }
  EXPECT_TRUE(h.shown("noText"));
  h.advance(2100);
  EXPECT_EQ(emptyHole(), s);
  int stones = 0;
  for (int k = 1; k <= 10; ++k) stones += h.shown("pegStone" + std::to_string(k));
  EXPECT_EQ(stones, 9);
}

TEST_F(PegTest, TheScriptedPlayerSolvesAndTheResetThenDoesNothing) {
  start("puzzleRound12", game(1));
  playToSolve();
  ASSERT_TRUE(round()->solved());
  EXPECT_TRUE(h.shown("resetButton"));
  h.tap("resetButton");
  EXPECT_FALSE(h.shown("resetButtonGreen"));
  EXPECT_EQ(plays("sounds/click.ogg"), 0);
  untilSceneChange(9000);
  EXPECT_EQ(h.scene(), "levelScreen");
}

}  // namespace
