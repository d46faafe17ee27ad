// The shape path on the virtual clock: the intro holds the board, three wrong steps cost hearts,
// the fourth loses the round (and may eliminate without the banner), and the walk reaches the end.
#include <deque>
#include <map>

#include "puzzles/puzzleRound10/rules.h"
#include "second_series.h"

using namespace puzzles_test;

namespace {

class ShapePathTest : public SecondSeries {
 protected:
  int boardShown() {
    for (int k = 1; k <= 6; ++k)
      if (h.find("shapesBoard" + std::to_string(k))) return k;
    return 0;
  }
  // The cells next to `from` that are wrong steps from it.
  std::vector<int> wrongFrom(int from) {
    const auto& b = puzzles::shapePath::board(boardShown());
    std::vector<int> out;
    for (int c = 1; c <= 48; ++c)
      if (puzzles::shapePath::leadsTo(from, c) && !puzzles::shapePath::matches(b[from], b[c])) out.push_back(c);
    return out;
  }
  // Walks by correct steps to a cell with two wrong neighbours (so that wrong steps can take
  // turns: a wrong cell stays closed until another is tapped); returns it.
  int walkToTwoWrongs() {
    const auto& b = puzzles::shapePath::board(boardShown());
    std::map<int, int> came{{1, 0}};
    std::deque<int> queue{1};
    int target = 0;
    while (!queue.empty() && !target) {
      const int c = queue.front();
      queue.pop_front();
      if (wrongFrom(c).size() >= 2 && c != 48) target = c;
      for (int n = 1; n <= 48; ++n)
        if (!came.count(n) && puzzles::shapePath::leadsTo(c, n) && puzzles::shapePath::matches(b[c], b[n]) && n != 48)
          came[n] = c, queue.push_back(n);
    }
    std::vector<int> path;
    for (int c = target; c != 1 && c != 0; c = came[c]) path.insert(path.begin(), c);
    for (int c : path) {
      EXPECT_TRUE(h.tap("pathCell" + std::to_string(c)));
      h.advance(50);
    }
    return target;
  }
};

TEST_F(ShapePathTest, TheIntroHoldsTheBoardAndTheFourthWrongStepLosesWithTimeLeft) {
  start("puzzleRound10", game(2));
  const int k = boardShown();
  ASSERT_GE(k, 1);
  ASSERT_LE(k, 4) << "EGYPT plays boards 1 to 4";
  h.tap("pathCell2");
  h.tap("pathCell3");
  h.tap("pathCell4");
  EXPECT_EQ(plays("sounds/negativebeep.ogg"), 0) << "the intro takes no taps";
  EXPECT_FALSE(h.shown("passButton"));
  h.advance(8100);
  EXPECT_EQ(position(), 1);
  EXPECT_TRUE(h.shown("passButton"));
  // Three wrong steps cost a heart each, no life.
  const int at = walkToTwoWrongs();
  ASSERT_GT(at, 0);
  const auto wrong = wrongFrom(at);
  for (int i = 1; i <= 3; ++i) {
    const int c = wrong[(i - 1) % 2];
    ASSERT_TRUE(h.tap("pathCell" + std::to_string(c)));
    EXPECT_EQ(plays("sounds/negativebeep.ogg"), i);
    h.tap("pathCell" + std::to_string(wrong[i % 2]));  // during the recovery: nothing
    EXPECT_EQ(plays("sounds/negativebeep.ogg"), i);
    h.advance(1100);
    EXPECT_FALSE(h.shown("pathHeart" + std::to_string(4 - i)));
    EXPECT_TRUE(h.shown("pathHeart1") == (i < 3));
  }
  // The last wrong cell is closed until another is tapped.
  h.tap("pathCell" + std::to_string(wrong[0]));
  EXPECT_EQ(plays("sounds/negativebeep.ogg"), 3);
  EXPECT_FALSE(h.shown("loseText"));
  EXPECT_FALSE(round()->decided());
  ASSERT_TRUE(h.tap("pathCell" + std::to_string(wrong[1])));
  EXPECT_TRUE(h.shown("loseText"));
  EXPECT_TRUE(round()->decided());
  EXPECT_LT(position(), 20) << "time left on the clock";
  untilSceneChange(6000);
  ASSERT_EQ(h.scene(), "levelScreen");
  EXPECT_EQ(saved().lives[1], 2);
  EXPECT_FALSE(saved().addShovel);
}

TEST_F(ShapePathTest, TheFourthWrongStepTakingTheLastLifeEliminatesWithoutTheBanner) {
  auto gd = game(3);
  gd.lives[1] = 0;
  start("puzzleRound10", gd);
  EXPECT_GE(boardShown(), 5) << "VEGAS plays boards 5 and 6";
  h.advance(8100);
  const auto wrong = wrongFrom(walkToTwoWrongs());
  ASSERT_GE(wrong.size(), 2u);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(h.tap("pathCell" + std::to_string(wrong[i % 2])));
    h.advance(1100);
  }
  EXPECT_TRUE(round()->decided());
  EXPECT_EQ(plays("sounds/gameOver.ogg"), 0);
  EXPECT_EQ(plays("sounds/fail.ogg"), 0);
  untilSceneChange(8000);
  EXPECT_NE(h.scene(), "puzzleRound10");
  EXPECT_FALSE(saved().player1);
}

TEST_F(ShapePathTest, TheScriptedWalkReachesTheEndCell) {
  start("puzzleRound10", game(1));
  h.advance(8100);
  playToSolve();
  EXPECT_TRUE(round()->solved());
  EXPECT_EQ(plays("sounds/negativebeep.ogg"), 0);
  untilSceneChange(9000);
  EXPECT_EQ(h.scene(), "levelScreen");
  EXPECT_TRUE(saved().addShovel);
}

}  // namespace
