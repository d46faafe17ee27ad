// The map colouring on the virtual clock: a clash drops the first clashing colour's banner and
// wipes the map 2000 ms later, unless a repaint has solved it meanwhile; the one reset; pots stay
// live during an extra-time rewind while the pieces do not; the tutorial fingers; a map finished
// after time up pays nothing.
#include "core/hint.h"
#include "engine/app.h"
#include "engine/display/shapes.h"
#include "fixture.h"
#include "puzzles/puzzleRound2/rules.h"

using namespace puzzles_test;
namespace colouring = puzzles::colouring;

namespace {

class MapColouring : public PuzzleTest {
 protected:
  const colouring::Map& drawn() {
    for (int n = 4; n >= 2; --n)
      if (h.find("piece" + std::to_string(colouring::map(n).pieceCount()))) return colouring::map(n);
    return colouring::map(1);
  }
  // Paints region r (through its first piece) in colour c.
  void paint(int r, int c) {
    ASSERT_TRUE(h.tap("pot" + std::to_string(c)));
    ASSERT_TRUE(h.tap("piece" + std::to_string(r)));
  }
  void paintAll(const std::vector<int>& byRegion) {
    for (int r = 1; r < static_cast<int>(byRegion.size()); ++r) paint(r, byRegion[r]);
  }
  // Whether piece p shows a colour (not the near-invisible white of an unpainted piece).
  bool painted(int p) {
    auto piece = h.app().stage().findAs<eng::Polygon>("piece" + std::to_string(p));
    return piece && piece->fill.a > 0.5f;
  }
  int paintedCount() {
    int n = 0;
    for (int p = 1; p <= drawn().pieceCount(); ++p) n += painted(p);
    return n;
  }
  bool resetPlain() { return core::GUI()->resetButton->isVisible; }
  bool resetGreen() { return core::GUI()->resetButtonGreen->isVisible; }
};

TEST_F(MapColouring, AClashDropsTheFirstColoursBannerAndWipesTheMap) {
  start("puzzleRound2", game());
  const auto& m = drawn();
  auto colours = colouring::colouring(m);
  colours[2] = colours[1];  // regions 1 and 2 border on every map
  paintAll(std::vector<int>(colours.begin(), colours.end() - 1));
  EXPECT_FALSE(h.shown("clashBanner" + std::to_string(colours[1]))) << "one region still unpainted";
  paint(m.regions, colours[m.regions]);
  const std::string banner = "clashBanner" + std::to_string(colours[1]);
  EXPECT_TRUE(h.shown(banner));
  EXPECT_EQ(paintedCount(), m.pieceCount());
  h.advance(1900);
  EXPECT_EQ(paintedCount(), m.pieceCount());
  EXPECT_TRUE(resetPlain());
  h.advance(200);
  EXPECT_EQ(paintedCount(), 0) << "the whole map is wiped";
  EXPECT_FALSE(resetPlain());
  EXPECT_TRUE(resetGreen());
  EXPECT_EQ(plays("sounds/click.ogg"), 1);
  // The colour on the brush stays.
  const int last = colours[m.regions];
  ASSERT_TRUE(h.tap("piece1"));
  auto piece = h.app().stage().findAs<eng::Polygon>("piece1");
  const eng::Color want[5] = {{}, {1, 1, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  EXPECT_EQ(piece->fill.r, want[last].r);
  EXPECT_EQ(piece->fill.b, want[last].b);
  // The reset is gone with the clearing.
  h.tap("resetButton");
  EXPECT_TRUE(painted(1));
}

TEST_F(MapColouring, ARepaintThatSolvesTheMapCancelsTheWipe) {
  start("puzzleRound2", game());
  const auto& m = drawn();
  const auto good = colouring::colouring(m);
  auto bad = good;
  bad[2] = bad[1];
  paintAll(bad);
  ASSERT_TRUE(h.shown("clashBanner" + std::to_string(bad[1])));
  h.advance(1000);
  paint(2, good[2]);
  EXPECT_TRUE(round()->solved());
  h.advance(2500);
  EXPECT_EQ(paintedCount(), m.pieceCount()) << "the solved map stays painted under the banner";
  h.advance(4600);
  ASSERT_EQ(h.scene(), "levelScreen");
  EXPECT_EQ(savedPlayers().Stats[1][9], 25);
  EXPECT_GT(saved().score[1], 0);
}

TEST_F(MapColouring, TheResetWorksOnceEvenOnAnUnpaintedMap) {
  start("puzzleRound2", game());
  h.app().touch(eng::Phase::began, 93, h.app().contentHeight() - 98, 0);
  h.frame();
  EXPECT_TRUE(resetGreen());
  EXPECT_FALSE(resetPlain());
  h.app().touch(eng::Phase::ended, 93, h.app().contentHeight() - 98, 0);
  h.frame();
  paint(1, 2);
  h.tap("resetButtonGreen");
  EXPECT_TRUE(painted(1));
  EXPECT_EQ(plays("sounds/click.ogg"), 1);
}

TEST_F(MapColouring, DuringARewindPotsTakeTapsAndPiecesDoNot) {
  start("puzzleRound2", game());
  paint(1, 2);
  h.advance(5100);
  ASSERT_TRUE(h.tap("timeButton"));
  paint(3, 4);
  EXPECT_FALSE(painted(3));
  EXPECT_TRUE(painted(1)) << "the colours stay";
  h.advance(5100);
  ASSERT_TRUE(h.tap("piece3"));
  auto piece = h.app().stage().findAs<eng::Polygon>("piece3");
  EXPECT_EQ(piece->fill.b, 1) << "blue, chosen during the rewind";
}

TEST_F(MapColouring, TutorialFingersFollowTheClockWithOrWithoutTokens) {
  for (bool hintOn : {true, false}) {
    SCOPED_TRACE(hintOn ? "hint on" : "hint off");
    auto gd = game();
    gd.hint = hintOn;
    gd.Pass[1] = gd.timeRewind[1] = 0;
    start("puzzleRound2", gd);
    auto finger = [] { return core::hint::loaded() ? core::hint::load().finger : eng::Ref<eng::Image>(); };
    h.advance(39900);
    EXPECT_FALSE(finger());
    h.advance(200);
    ASSERT_EQ(bool(finger()), hintOn);
    const double w = h.app().contentWidth();
    if (hintOn) {
      EXPECT_NEAR(finger()->x, w - 240, 1) << "at the extra-time tokens";
    }
    h.advance(14000);  // step 54: the finger goes, the pass finger comes 500 ms later
    EXPECT_FALSE(finger());
    h.advance(600);
    ASSERT_EQ(bool(finger()), hintOn);
    if (hintOn) {
      EXPECT_NEAR(finger()->x, w - 160, 1) << "at the pass tokens";
    }
    h.advance(6000);  // time up removes it
    EXPECT_FALSE(finger());
    h.advance(4000);
    ASSERT_EQ(h.scene(), "levelScreen");
  }
}

TEST_F(MapColouring, AMapFinishedAfterTimeUpNeitherSolvesNorPays) {
  start("puzzleRound2", game());
  h.advance(60100);
  paintAll(colouring::colouring(drawn()));
  EXPECT_FALSE(round()->solved());
  EXPECT_EQ(paintedCount(), 0);
  h.advance(1000);
  EXPECT_TRUE(resetGreen()) << "the lost round shows the green reset";
  h.advance(3000);
  ASSERT_EQ(h.scene(), "levelScreen");
  EXPECT_EQ(saved().score[1], 0);
  EXPECT_EQ(saved().lives[1], 2);
}

}  // namespace
