// The letter-tile slider on the virtual clock: a touched tile shows only the arrows its place
// allows and slides on the arrow's release; the scripted player spells the word and is paid at
// the money factor 100; during an extra-time rewind nothing on the track reacts.
#include "engine/app.h"
#include "fixture.h"

using namespace puzzles_test;

namespace {

class LetterTiles : public PuzzleTest {
 protected:
  double cx() { return h.app().contentWidth() / 2; }
  double cy() { return h.app().contentHeight() / 2; }
  // The tile standing at (dx, dy) from the centre, 0 when none.
  int tileAt(double dx, double dy) {
    for (int k = 1; k <= 8; ++k) {
      auto t = h.find("tile" + std::to_string(k));
      if (t && std::abs(t->x - (cx() + dx)) < 1 && std::abs(t->y - (cy() + dy)) < 1) return k;
    }
    return 0;
  }
  std::string arrowsShown() {
    std::string s;
    for (const char* a : {"arrowUp", "arrowDown", "arrowLeft", "arrowRight"})
      if (h.shown(a)) s += std::string(s.empty() ? "" : " ") + a;
    return s;
  }
};

TEST_F(LetterTiles, ATouchedTileShowsItsArrowsAndSlidesOnRelease) {
  start("puzzleRound1", game());
  EXPECT_EQ(arrowsShown(), "");
  const int right = tileAt(208, -110);  // place 8
  ASSERT_GT(right, 0);
  const std::string name = "tile" + std::to_string(right);
  ASSERT_TRUE(h.tap(name));
  EXPECT_EQ(arrowsShown(), "arrowLeft");
  EXPECT_TRUE(h.shown("tileGlow"));
  EXPECT_EQ(plays("sounds/hold.ogg"), 1);
  ASSERT_TRUE(h.tap("arrowLeft"));
  EXPECT_EQ(arrowsShown(), "");
  EXPECT_FALSE(h.shown("tileGlow"));
  EXPECT_EQ(plays("sounds/click.ogg"), 0) << "the click comes when the slide ends";
  h.advance(300);
  EXPECT_EQ(tileAt(149, -110), right) << "stopped on place 7, beside the occupied crossing";
  EXPECT_EQ(plays("sounds/click.ogg"), 1);

  // The tile on the crossing may go left or right; a tile in the column below shows nothing.
  const int cross = tileAt(88, -110);
  ASSERT_TRUE(h.tap("tile" + std::to_string(cross)));
  EXPECT_EQ(arrowsShown(), "arrowLeft");
  const int below = tileAt(88, 169);
  ASSERT_TRUE(h.tap("tile" + std::to_string(below)));
  EXPECT_EQ(arrowsShown(), "");
}

TEST_F(LetterTiles, TheScriptedPlayerSpellsTheWordAndIsPaidAtTheFactor100) {
  auto gd = game();
  gd.timeRewind[1] = 0;
  start("puzzleRound1", gd);
  int moves = 0;
  while (h.scene() == "puzzleRound1" && !round()->solved() && moves < 400) {
    auto taps = round()->playMoves(true);
    for (const auto& t : taps) ASSERT_TRUE(h.tap(t)) << t;
    h.advance(taps.empty() ? 50 : 10);
    moves += !taps.empty();
  }
  ASSERT_TRUE(round()->solved());
  EXPECT_TRUE(round()->playMoves(true).empty());
  EXPECT_EQ(plays("sounds/success.ogg"), 1);
  EXPECT_TRUE(h.shown("tile1")) << "the tiles stay until the outcome";
  h.advance(3100);
  for (int k = 1; k <= 8; ++k) EXPECT_FALSE(h.shown("tile" + std::to_string(k)));
  h.advance(4000);
  ASSERT_EQ(h.scene(), "levelScreen");
  const auto out = saved();
  const auto st = savedPlayers().Stats[1];
  EXPECT_GT(st[10], 0);
  EXPECT_EQ(out.score[1], static_cast<core::Money>(st[10]) * 100 * 10);
  EXPECT_EQ(st[9], 30);
}

TEST_F(LetterTiles, DuringARewindNeitherTilesNorArrowsReact) {
  start("puzzleRound1", game());
  h.advance(5100);
  const int right = tileAt(208, -110);
  const std::string name = "tile" + std::to_string(right);
  ASSERT_TRUE(h.tap(name));
  ASSERT_EQ(arrowsShown(), "arrowLeft");
  ASSERT_TRUE(h.tap("timeButton"));
  ASSERT_TRUE(h.tap("arrowLeft"));
  EXPECT_EQ(tileAt(208, -110), right) << "the shown arrow takes no move";
  ASSERT_TRUE(h.tap(name));
  EXPECT_EQ(plays("sounds/hold.ogg"), 1);
  h.advance(5100);
  ASSERT_TRUE(h.tap(name));
  EXPECT_EQ(plays("sounds/hold.ogg"), 2) << "the clock has restarted";
  ASSERT_TRUE(h.tap("arrowLeft"));
  h.advance(300);
  EXPECT_EQ(tileAt(149, -110), right);
}

}  // namespace
