// Six tokens, four in a row and the code breaker on the virtual clock: the drops and their
// judging, the computer's four and the round's one end, the code's marks and settling, and the
// scripted player solving each round across seeds.
#include <filesystem>

#include "engine/app.h"
#include "engine/headless/script.h"
#include "puzzles/fixture.h"

using namespace puzzles_test;

namespace {

class LatePuzzles : public PuzzleTest {
 protected:
  double cx() { return h.app().contentWidth() / 2; }
  double cy() { return h.app().contentHeight() / 2; }
  // Drags token k so that it is released at (dx, dy) from the centre.
  void dropToken(int k, double dx, double dy) {
    auto t = h.find("token" + std::to_string(k));
    ASSERT_TRUE(t);
    eng::dragAt(h.app(), t->x, t->y, cx() + dx, cy() + dy, 200);
  }
  void dropOnCell(int k, int cell) {
    dropToken(k, -135 + 55 * ((cell - 1) % 6), -105 + 55 * ((cell - 1) / 6));
    h.advance(300);
  }
  bool playWin() {
    std::filesystem::path none = std::filesystem::temp_directory_path();
    return eng::runScript(h.app(), "play win\n", none).ok;
  }
};

TEST_F(LatePuzzles, SixTokensSnapGoHomeAndSolveOnlyOnSixDistinctSafeCells) {
  start("puzzleRound13", game(2, 6));
  // Beside the board: home in 500 ms, no test.
  dropToken(1, 0, 300);
  h.advance(600);
  EXPECT_NEAR(h.find("token1")->x, cx() - 250, 0.5);
  // Five tokens on the mirror of the first placement and the sixth on one of them: not solved.
  const int mirror[6] = {5, 9, 13, 24, 28, 32};
  for (int k = 1; k <= 5; ++k) dropOnCell(k, mirror[k - 1]);
  dropOnCell(6, 28);
  EXPECT_FALSE(round()->solved());
  // A token taken off to its home loses its cell; the sixth cell then solves the mirror placement.
  dropOnCell(6, 32);
  EXPECT_TRUE(round()->solved()) << "every arrangement with no shared line is accepted";
  EXPECT_NEAR(untilSceneChange(8000), 7000, 100);
  EXPECT_TRUE(saved().addShovel);
}

TEST_F(LatePuzzles, FourInARowOpensOnlyAfterTheFirstCounterAndTheComputersFourCostsALifeOnce) {
  start("puzzleRound14", game(2, 6));
  h.advance(5600);
  EXPECT_FALSE(h.shown("column1")) << "nothing is a move before the computer's first counter lands";
  h.advance(200);
  EXPECT_TRUE(h.shown("column1"));
  EXPECT_EQ(plays("sounds/tokenDrop.ogg"), 1);
  // One tap drops one counter and closes the columns until the computer's reply has landed.
  ASSERT_TRUE(h.tap("column1"));
  EXPECT_FALSE(h.shown("column2"));
  EXPECT_FALSE(h.tap("column2"));
  h.advance(2000);
  EXPECT_EQ(plays("sounds/tokenDrop.ogg"), 3);
  // Keep feeding column 1 and 7 until the computer wins somewhere: a life is lost once, the
  // banner shows, and the round ends unsolved.
  int taps = 1;
  while (h.scene() == "puzzleRound14" && !round()->decided() && taps < 21) {
    if (h.tap(taps % 2 ? "column7" : "column1") || h.tap("column2")) ++taps;
    h.advance(2000);
  }
  ASSERT_TRUE(round()->decided());
  EXPECT_FALSE(round()->solved());
  untilSceneChange(10000);
  EXPECT_EQ(saved().lives[1], 2);
  EXPECT_EQ(saved().puzzleCounter, 2);
  EXPECT_FALSE(saved().addShovel);
}

TEST_F(LatePuzzles, TheScriptedPlayerSolvesFourInARowAndTheCodeBreakerAcrossSeeds) {
  for (const char* scene : {"puzzleRound14", "puzzleRound15"})
    for (uint32_t seed = 1; seed <= 4; ++seed) {
      h.app().seed(seed);
      start(scene, game(3, 7));
      ASSERT_TRUE(playWin()) << scene << " seed " << seed;
      EXPECT_TRUE(saved().addShovel) << scene << " seed " << seed;
      EXPECT_EQ(saved().lives[1], 3) << scene << " seed " << seed;
    }
}

TEST_F(LatePuzzles, CodeBreakerTakesNoPegBeforeTheCodeAndAnEighthWrongGuessCostsOneLife) {
  start("puzzleRound15", game(2, 6));
  ASSERT_TRUE(h.tap("colour1"));
  h.advance(4800);
  ASSERT_TRUE(h.tap("colour1"));
  h.advance(300);
  EXPECT_EQ(plays("sounds/hold.ogg"), 0) << "no peg before the clock starts, after the code's last draw";
  // Eight guesses, none right: guess all six of one colour until the code is unlikely to match.
  // (A guess equal to the code would solve; the seed's code is not four ones.)
  h.advance(500);
  for (int g = 0; g < 8; ++g)
    for (int p = 0; p < 4; ++p) ASSERT_TRUE(h.tap("colour" + std::to_string(g % 2 ? 2 : 3)));
  EXPECT_EQ(plays("sounds/hold.ogg"), 32);
  EXPECT_FALSE(h.shown("colour1")) << "the colour buttons hide after the eighth guess";
  ASSERT_FALSE(round()->solved());
  EXPECT_FALSE(round()->decided()) << "the cover slides back first";
  h.advance(2100);
  EXPECT_TRUE(round()->decided());
  untilSceneChange(10000);
  EXPECT_EQ(saved().lives[1], 2);
  EXPECT_FALSE(saved().addShovel);
}

}  // namespace
