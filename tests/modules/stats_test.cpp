// The statistics panel and trophy room: rounded-up percentages, bar bounds, the pointer's mean and
// the rating thresholds, what the panel saves, the trophy room's cabinet and glint, the menu's and
// the results' variants, and the release.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Stats.h"
#include "support/harness.h"

using core::Stats;
using core::StatRow;
using testing_support::Harness;

namespace {

// Gives the panel a full-screen backdrop with the caller's artwork in the middle. Its two
// registered names let a test change scene while the panel is running.
class StatsBackdrop : public eng::Scene {
 public:
  void show() override {
    const double w = app().contentWidth(), h = app().contentHeight();
    view().rect({.w = w, .h = h, .x = w / 2, .y = h / 2, .fill = {0.04f, 0.08f, 0.25f, 1}, .name = "backdrop"});
    // The caller's panel artwork, where the board leaves it when it has arrived.
    view().image("images/statsMenu.png", {.w = 1000, .h = 630, .x = w / 2, .y = h / 2, .name = "statsMenu"});
  }
};

// Figures 1-15 of a slot; entries not given are 0, the percentages 100.
StatRow figures(std::initializer_list<std::pair<int, double>> set) {
  StatRow s = core::freshStats;
  // Rows are indexed from 1, so the keys are the figure numbers themselves. figures({{5, 20}, {6,
  // 11}}) is a fresh row with 20 asked and 11 right; a key given twice keeps its later value.
  for (auto [k, v] : set) s[k] = v;
  return s;
}

}  // namespace

ENG_REGISTER_SCENE("statsBackdrop", StatsBackdrop);
ENG_REGISTER_SCENE("statsBackdrop2", StatsBackdrop);

TEST(StatsFigures, PercentagesAreRoundedUpAfterTheDivision) {
  struct Case {
    double a, b, percent;
  } cases[] = {{11, 20, 56}, {14, 25, 57}, {1, 3, 34}, {2, 3, 67}, {7, 10, 70}, {29, 50, 58}, {0, 5, 0}, {20, 20, 100}};
  // The division comes first, and its binary rounding error counts. 11 / 20 * 100 gives
  // 55.00000000000001, which rounds up to 56, whereas 11 * 100 / 20 would be exactly 55. 7 / 10 *
  // 100 is exactly 70 and stays 70.
  for (const Case& c : cases) EXPECT_EQ(core::roundedUpPercent(c.a, c.b), c.percent) << c.a << " of " << c.b;
}

// A full bar is 540 wide, 5.4 for each percent. Bar 1 is figure 6 over 5, bar 2 is 8 over 7, and
// bar 3 is 10 over 9. Bar 4 is 100 less the rounded-up percentage of 12 over 11, so 11 tokens in
// 20 rounds give 100 - 56 = 44. Bars 2 to 4 are held between 20 and 540, bar 1 is not. A divisor
// of 0 leaves the stored percentage as it was.
TEST(StatsFigures, BarWidthsFollowTheFiguresWithinTheirBounds) {
  struct Case {
    const char* what;
    // On the menu the widths come from the all-time percentages, while the percentages written
    // back still come from the current row. In the first menu case bar 1 is 50 * 5.4 = 270, yet
    // figure 1 becomes 56.
    StatRow current, allTime;
    bool onMenu;
    double w1, w2, w3, w4;
    double f1, f2, f3, f4;  // the percentages written back
  } cases[] = {
      {"nothing played: four full bars", core::freshStats, core::freshStats, false, 540, 540, 540, 540, 100, 100, 100, 100},
      {"10 asked, none right", figures({{5, 10}}), core::freshStats, false, 0, 540, 540, 540, 0, 100, 100, 100},
      {"11 right of 20", figures({{5, 20}, {6, 11}}), core::freshStats, false, 56 * 5.4, 540, 540, 540, 56, 100, 100, 100},
      {"answers above 100 % have no bound", figures({{5, 10}, {6, 12}}), core::freshStats, false, 120 * 5.4, 540, 540, 540,
       120, 100, 100, 100},
      {"puzzles played, none solved", figures({{7, 4}}), core::freshStats, false, 540, 20, 540, 540, 100, 0, 100, 100},
      {"speed within 20 to 540", figures({{9, 10}, {10, 15}}), core::freshStats, false, 540, 540, 540, 540, 100, 100, 150, 100},
      {"slow play keeps 20", figures({{9, 100}, {10, 1}}), core::freshStats, false, 540, 540, 20, 540, 100, 100, 1, 100},
      {"more tokens than rounds", figures({{11, 5}, {12, 8}}), core::freshStats, false, 540, 540, 540, 20, 100, 100, 100, -60},
      {"token thrift", figures({{11, 20}, {12, 11}}), core::freshStats, false, 540, 540, 540, 44 * 5.4, 100, 100, 100, 44},
      {"a figure whose divisor is 0 keeps its value", figures({{1, 37}, {2, 12}}), core::freshStats, false, 540, 540, 540,
       540, 37, 12, 100, 100},
      {"menu: the all-time figures, bounded", figures({{5, 20}, {6, 11}}), figures({{1, 50}, {2, 0}, {3, 2}, {4, 120}}), true,
       270, 20, 20, 540, 56, 100, 100, 100},
      {"menu: bar 1 unbounded", core::freshStats, figures({{1, 0}, {2, 1}}), true, 0, 20, 540, 540, 100, 100, 100, 100},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // statBarWidths() writes figures 1 to 4 into the row it is given, so it gets a copy and
    // c.current stays as the reference for the figures that must not change.
    StatRow s = c.current;
    auto w = core::statBarWidths(s, c.allTime, c.onMenu);
    EXPECT_DOUBLE_EQ(w[1], c.w1);
    EXPECT_DOUBLE_EQ(w[2], c.w2);
    EXPECT_DOUBLE_EQ(w[3], c.w3);
    EXPECT_DOUBLE_EQ(w[4], c.w4);
    EXPECT_EQ(s[1], c.f1);
    EXPECT_EQ(s[2], c.f2);
    EXPECT_EQ(s[3], c.f3);
    EXPECT_EQ(s[4], c.f4);
    for (int k = 5; k <= 15; ++k) EXPECT_EQ(s[k], c.current[k]) << "figure " << k << " is only read";
  }
}

TEST(StatsFigures, TheMeanIsRoundedUpAndGivesTheRating) {
  struct Case {
    core::Row<double, 4> widths;
    int travel, rating;
  } cases[] = {
      {{540.0, 540.0, 540.0, 540.0}, 540, 3}, {{0.0, 540.0, 540.0, 540.0}, 405, 3}, {{176.0, 176.0, 176.0, 176.0}, 176, 1},
      {{176.0, 176.0, 176.0, 177.0}, 177, 2}, {{356.0, 356.0, 356.0, 356.0}, 356, 2}, {{356.0, 356.0, 356.0, 357.0}, 357, 3},
      {{0.0, 20.0, 20.0, 20.0}, 15, 1},       {{302.4, 20.0, 540.0, 20.0}, 221, 2},
  };
  for (const Case& c : cases) {
    // The mean is rounded up before it is rated: 176, 176, 176 and 177 average 176.25, which
    // becomes 177 and moves the rating from 1 to 2. Ratings change between 176 and 177 and between
    // 356 and 357.
    EXPECT_EQ(core::meanBarWidth(c.widths), c.travel);
    EXPECT_EQ(core::ratingFor(c.travel), c.rating) << c.travel;
  }
}

class StatsPanel : public ::testing::Test {
 protected:
  void SetUp() override { h.enter("statsBackdrop"); }
  // Releases the panel while h and its app still exist. Some tests have already released it by
  // then, so a second release must do no harm.
  void TearDown() override { Stats::release(); }

  double w() { return h.app().contentWidth(); }
  double hh() { return h.app().contentHeight(); }
  // The left end of the bars, which is also the zero of the pointer's scale: a travel of 540 ends
  // at x0() + 540.
  double x0() { return w() / 2 - 188; }

  // Writes both tables the panel reads, so it must come before Stats::load(). Slots other than the
  // given one keep their default rows, which lets a test check that the panel leaves them alone.
  void save(int slot, int difficulty, bool onMenu, bool results, const StatRow& current,
            const StatRow& allTime = core::freshStats, core::Row<int, 11> trophies = core::Row<int, 11>(0)) {
    core::Gamedata g;
    g.currentlyPlaying = slot;
    g.difficultyLevel = difficulty;
    g.OnMenu = onMenu;
    g.pyramidComplete = results;
    ASSERT_TRUE(g.save(h.app().files()));
    core::Players p;
    p.Stats[slot] = current;
    p.AllTimeStats[slot] = allTime;
    p.trophies[slot] = trophies;
    // A marker in a part of the table the panel has no business with. The panel saves the table
    // again when its pointer arrives, and this entry must come through.
    p.storedPlayers[3] = "KEPT";
    ASSERT_TRUE(p.save(h.app().files()));
  }
  // Reads the file afresh at each call, so it shows what has been saved and not what the panel
  // holds in memory. The table must have been saved before, because the result is dereferenced
  // unchecked.
  core::Players saved() { return *core::Players::load(h.app().files()); }
  // The panel opened and run until its pointer has arrived.
  Stats& shown() {
    Stats& s = Stats::load();
    s.showStats();
    // The pointer arrives between 1900 and 2100 ms after showStats(), so the rating is set and the
    // percentages are saved when this returns.
    h.advance(2100);
    return s;
  }
  Harness h;
};

TEST_F(StatsPanel, BuildsHiddenAndGrowsEachBarToItsWidth) {
  // 11 of 20 right (bar 302.4), puzzles played and none solved (20), no speed figures (540),
  // tokens 3 of 4 rounds (thrift 25 %: 135).
  save(2, 1, false, false, figures({{5, 20}, {6, 11}, {7, 3}, {11, 4}, {12, 3}}));
  Stats& s = Stats::load();
  EXPECT_EQ(s.slot(), 2);
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(s.bar[k]->isVisible);
  EXPECT_FALSE(s.topPointer->isVisible);
  EXPECT_FALSE(s.trophyButton->isVisible);
  EXPECT_DOUBLE_EQ(s.trophyRoom->y, hh() + 1070) << "the room waits below the screen";
  EXPECT_EQ(s.pieces->parent(), &h.app().stage()) << "above the scene, over its artwork";

  s.showStats();
  // Time for a single step, and a step adds 10 to the width.
  h.advance(30);
  EXPECT_TRUE(s.bar[1]->isVisible) << "shown from the first step";
  EXPECT_DOUBLE_EQ(s.bar[1]->width, 10);
  h.advance(300);
  EXPECT_DOUBLE_EQ(s.bar[2]->width, 20) << "two steps and done";
  h.advance(1000);
  // 302.4 is no multiple of 10, so steps of 10 alone would end at 300 or 310.
  EXPECT_DOUBLE_EQ(s.bar[1]->width, 302.4) << "the last step sets the exact width";
  EXPECT_DOUBLE_EQ(s.bar[3]->width, 540);
  EXPECT_DOUBLE_EQ(s.bar[4]->width, 135);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_DOUBLE_EQ(s.bar[k]->x, x0());
    EXPECT_DOUBLE_EQ(s.bar[k]->anchorX, 0) << "bars grow to the right from their left end";
  }
  EXPECT_EQ(s.travel(), 250);  // ceil((302.4 + 20 + 540 + 135) / 4)
}

TEST_F(StatsPanel, ThePointerLightsTheBoxesAndArrivesAtTheRating) {
  save(1, 2, false, false, core::freshStats);
  Stats& s = Stats::load();
  s.showStats();
  EXPECT_TRUE(s.topPointer->isVisible);
  EXPECT_TRUE(s.bottomPointer->isVisible);
  h.advance(900);
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(s.ratingBox[k]->isVisible) << "the check starts at 1000 ms";
  h.advance(300);
  EXPECT_TRUE(s.ratingBox[1]->isVisible);
  // The rating stays 0 until the pointer arrives, even though a box is already lit on the way.
  EXPECT_EQ(s.rating(), 0);
  h.advance(900);
  EXPECT_EQ(s.rating(), 3);
  EXPECT_DOUBLE_EQ(s.topPointer->x, x0() + 540);
  EXPECT_DOUBLE_EQ(s.bottomPointer->x, x0() + 540);
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(s.ratingBox[k]->isVisible) << "box " << k;
  EXPECT_TRUE(s.trophyButton->isVisible);

  // A rating of 1 lights the first box only, and the check has stopped.
  Stats::release();
  // Each of the four percentages comes out as 0: nothing right, nothing solved, no speed, and as
  // many tokens as rounds. Bar 1 has no lower bound and gets 0, the others get 20, and 60 / 4
  // makes a travel of 15.
  save(1, 1, false, false, figures({{5, 10}, {7, 10}, {9, 10}, {11, 10}, {12, 10}}));
  Stats& low = shown();
  EXPECT_EQ(low.travel(), 15);
  EXPECT_EQ(low.rating(), 1);
  EXPECT_TRUE(low.ratingBox[1]->isVisible);
  EXPECT_FALSE(low.ratingBox[2]->isVisible);
  EXPECT_FALSE(low.ratingBox[3]->isVisible);
  EXPECT_FALSE(low.bar[1]->isVisible) << "a bar of width 0 stays hidden";
  // Lit by hand, so that a check still running would give itself away by putting it out again.
  low.ratingBox[3]->isVisible = true;
  h.advance(100);
  EXPECT_TRUE(low.ratingBox[3]->isVisible) << "no check runs after the arrival";
}

TEST_F(StatsPanel, SavesThePercentagesAndTheRatingOfThePyramidWhenThePointerArrives) {
  // Figure 13 is set beforehand because the rating for difficulty 2 goes into figure 14. A rating
  // stored in the wrong place would change the 2 or the 0 in figure 15.
  save(3, 2, false, false, figures({{5, 20}, {6, 11}, {13, 2}}));
  Stats& s = Stats::load();
  s.showStats();
  // Just short of the arrival. The bars have finished growing by now, so this shows that the save
  // waits for the pointer and not for the bars.
  h.advance(1900);
  EXPECT_EQ(saved().Stats[3][1], 100) << "nothing is saved before the arrival";
  h.advance(200);
  core::Players p = saved();
  EXPECT_EQ(p.Stats[3][1], 56);
  EXPECT_EQ(p.Stats[3][14], s.rating()) << "EGYPT's rating";
  EXPECT_EQ(p.Stats[3][13], 2) << "the other pyramids' ratings stay";
  EXPECT_EQ(p.Stats[3][15], 0);
  EXPECT_EQ(p.AllTimeStats[3], core::freshStats);
  EXPECT_EQ(p.Stats[1], core::freshStats);
  EXPECT_EQ(p.storedPlayers[3], "KEPT") << "the rest of the table is saved as it was";
}

TEST_F(StatsPanel, TheMenuShowsTheAllTimeFiguresLowerDown) {
  const StatRow allTime = figures({{1, 30}, {2, 40}, {3, 50}, {4, 60}});
  // The all-time percentages give widths of 162, 216, 270 and 324, whose mean is 243, a rating of
  // 2. The current figures, 1 right of 4, would fill bar 1 to 25 percent instead, so a mix-up of
  // the two rows would show.
  save(4, 3, true, false, figures({{5, 4}, {6, 1}}), allTime);
  Stats& s = shown();
  EXPECT_TRUE(s.onMenu());
  EXPECT_DOUBLE_EQ(s.bar[1]->width, 162);
  EXPECT_DOUBLE_EQ(s.bar[4]->width, 324);
  EXPECT_EQ(s.travel(), 243);
  // 150 lower, less what a wide screen needs to keep the panel whole (all pieces alike).
  const double V = 150 - Stats::menuRaise(hh());
  EXPECT_DOUBLE_EQ(s.topPointer->y, hh() / 2 - 180 + V);
  EXPECT_DOUBLE_EQ(s.bar[1]->y, hh() / 2 - 96 + V);
  EXPECT_DOUBLE_EQ(s.ratingBox[2]->y, hh() / 2 - 134 + V);
  EXPECT_DOUBLE_EQ(s.trophyButton->y, hh() / 2 + 220 + V);
  core::Players p = saved();
  EXPECT_EQ(p.Stats[4][1], 25) << "the current figures are still refreshed and saved";
  EXPECT_EQ(p.Stats[4][15], 0) << "the menu's all-time view stores no rating, which would raise the leaderboard level";
  EXPECT_EQ(s.rating(), 2) << "it only shows it";
  EXPECT_EQ(p.AllTimeStats[4], allTime);
}

// No fixture here, because each case needs a harness with its own screen size. At 799 units the
// frame would end at 399.5 + 150 + 281 = 830.5, and it has to stay 4 above the lower edge, at 795,
// which makes the raise 35.5.
TEST(StatsPlacement, TheMenusPanelAndTrophyRoomStayWholeOnWideAndSquareScreens) {
  // Content heights of 16:9, 16:10 and 4:3 screens: the panel 150 lower than in a game where
  // that fits, else raised just enough; its frame ends 281 below its centre.
  struct Case {
    int sw, sh;
    double raise;
  } cases[] = {{1920, 1080, 35.5}, {1280, 800, 0}, {1024, 768, 0}};  // 16:9 shows 799 units
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh));
    Harness h({.screenWidth = c.sw, .screenHeight = c.sh});
    const double hh = h.app().contentHeight();
    EXPECT_DOUBLE_EQ(Stats::menuRaise(hh), c.raise);
    EXPECT_LE(hh / 2 + 150 - c.raise + 281, hh - 4) << "the panel's frame leaves the screen";
    h.enter("statsBackdrop");
    core::Gamedata g;
    g.currentlyPlaying = 1;
    g.OnMenu = true;
    ASSERT_TRUE(g.save(h.app().files()));
    // A default table is enough, but it has to be on file along with the game data before the
    // panel loads.
    ASSERT_TRUE(core::Players().save(h.app().files()));
    Stats& s = Stats::load();
    s.showStats();
    h.advance(2100);
    EXPECT_DOUBLE_EQ(s.trophyButton->y, hh / 2 + 370 - c.raise);
    ASSERT_TRUE(h.tap("trophyButton"));
    h.advance(2100);
    // On the menu the room stops at the middle less the raise; elsewhere it stops 156 above the
    // middle.
    EXPECT_DOUBLE_EQ(s.trophyRoom->y, hh / 2 - c.raise) << "the room keeps to its cabinet's pieces";
    EXPECT_DOUBLE_EQ(s.cellCover[1]->y, s.trophyRoom->y + 56);
    // Half the button's height is added because y is its centre.
    EXPECT_LE(s.hideButton->y + 65 / 2.0, hh) << "HIDE TROPHIES leaves the screen";
    // h ends with this pass of the loop, so the panel has to be released first; there is no
    // TearDown to do it.
    Stats::release();
  }
}

TEST_F(StatsPanel, ThePyramidResultsNeverOfferTheTrophyRoom) {
  save(1, 1, false, true, core::freshStats);
  Stats& s = shown();
  EXPECT_EQ(s.rating(), 3);
  // Well past the moment when the button would otherwise appear, so a late appearance is ruled out
  // too.
  h.advance(5000);
  EXPECT_FALSE(s.trophyButton->isVisible);
  EXPECT_FALSE(h.tap("trophyButton"));
}

TEST_F(StatsPanel, TheTrophyRoomShowsTheWonTrophiesWithTheirGlintAndClosesAgain) {
  core::Row<int, 11> won(0);
  // Trophies 1 to 8 have a cell in the cabinet. 9 to 11 are the large ones, so trophy 9 is
  // largeTrophy[1].
  won[2] = 3;
  won[9] = 1;
  save(2, 1, false, false, core::freshStats, core::freshStats, won);
  Stats& s = shown();
  // Opened twice, because closing must restore everything the second opening depends on: the
  // button armed again, the covers and counts hidden, and the glint stopped.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("opening " + std::to_string(round));
    ASSERT_TRUE(h.tap("trophyButton"));
    EXPECT_FALSE(s.trophyButton->isVisible);
    EXPECT_FALSE(h.tap("trophyButton")) << "disarmed as it hides";
    h.advance(1000);
    EXPECT_FALSE(s.hideButton->isVisible) << "the room is still on its way";
    h.advance(1100);
    EXPECT_DOUBLE_EQ(s.trophyRoom->y, hh() / 2 - 156);
    EXPECT_TRUE(s.hideButton->isVisible);
    for (int k = 1; k <= 8; ++k) {
      EXPECT_TRUE(s.trophyCount[k]->isVisible);
      // The cover lies over cells whose trophy has not been won, so cell 2 alone is open. The
      // counts are shown for all eight cells.
      EXPECT_EQ(s.cellCover[k]->isVisible, k != 2) << "cell " << k;
    }
    EXPECT_EQ(s.trophyCount[2]->text(), "3");
    EXPECT_TRUE(s.largeTrophy[1]->isVisible);
    EXPECT_FALSE(s.largeTrophy[2]->isVisible);
    EXPECT_FALSE(s.largeTrophy[3]->isVisible);

    // One glint frame at a time on cell 2 and the AZTEC trophy, none elsewhere.
    auto frameOn = [&](int t) {
      // Gives the number of the lit frame when exactly one is lit, 0 when none is, and minus the
      // number lit when there are several. A doubled glint can therefore never pass for a frame
      // number.
      int n = 0, on = 0;
      for (int f = 1; f <= 10; ++f)
        if (s.shine[t][f]->isVisible) ++n, on = f;
      return n == 1 ? on : -n;
    };
    h.advance(150);
    // The frame reached by now is not fixed, so the later checks are relative to it. Both won
    // trophies must show the same one.
    const int a = frameOn(2);
    EXPECT_GE(a, 1);
    EXPECT_EQ(frameOn(9), a);
    h.advance(140);
    // A frame lasts 140 ms, and the remainder wraps the count: frame 3 is followed by 4, and frame
    // 10 by 1.
    EXPECT_EQ(frameOn(2), a % 10 + 1);
    for (int t : {1, 3, 4, 5, 6, 7, 8, 10, 11}) EXPECT_EQ(frameOn(t), 0) << "trophy " << t;
    // Ten frames of 140 ms make one full round, so the same frame must be lit again.
    h.advance(1400);
    EXPECT_EQ(frameOn(2), a % 10 + 1) << "a glint every 1.4 s";

    // The hide button acts only when the touch ends.
    const eng::Vec2 at = s.hideButton->contentCenter();
    // The two halves of the touch are sent separately, with a frame after each so that it is
    // handled. A plain tap could not show which half closes the room.
    h.app().touch(eng::Phase::began, at.x, at.y);
    h.frame();
    EXPECT_TRUE(s.hideButton->isVisible);
    h.app().touch(eng::Phase::ended, at.x, at.y);
    h.frame();
    EXPECT_FALSE(s.hideButton->isVisible);
    EXPECT_FALSE(s.cellCover[1]->isVisible);
    EXPECT_FALSE(s.trophyCount[2]->isVisible);
    EXPECT_FALSE(s.largeTrophy[1]->isVisible);
    EXPECT_EQ(frameOn(2), 0);
    EXPECT_EQ(frameOn(9), 0);
    // More than two glint frames, so a timer still running would have lit one again.
    h.advance(300);
    EXPECT_EQ(frameOn(2), 0) << "the glint has stopped";
    EXPECT_FALSE(s.trophyButton->isVisible);
    h.advance(300);
    EXPECT_DOUBLE_EQ(s.trophyRoom->y, hh() + 1070);
    EXPECT_TRUE(s.trophyButton->isVisible);
  }
}

TEST_F(StatsPanel, CleanUpStopsEverythingAndTheNextLoadBuildsAfresh) {
  save(1, 1, false, false, figures({{5, 20}, {6, 11}}));
  Stats& s = Stats::load();
  // A handle of its own, which turns false once the pieces are removed. The panel's member could
  // not be read for this after the release.
  eng::Ref<eng::Group> pieces = s.pieces;
  s.showStats();
  h.enter("statsBackdrop2");
  EXPECT_TRUE(pieces) << "the pieces survive a scene change";
  // Long enough for the bars to finish, yet before the pointer arrives, so the release below comes
  // ahead of the save.
  h.advance(1500);
  EXPECT_DOUBLE_EQ(s.bar[1]->width, 56 * 5.4) << "and the bars go on growing";
  Stats::release();
  EXPECT_FALSE(Stats::loaded());
  EXPECT_FALSE(pieces) << "every piece is removed";
  h.advance(3000);
  EXPECT_EQ(saved().Stats[1][1], 100) << "a panel released before its pointer arrived saves nothing";
  EXPECT_FALSE(h.find("statsTopPointer"));

  core::Row<int, 11> won(0);
  won[5] = 7;
  save(1, 1, false, false, core::freshStats, core::freshStats, won);
  Stats& again = Stats::load();
  // pieces is empty by now, so this holds only if the new load has really built its group.
  EXPECT_NE(again.pieces, pieces);
  EXPECT_EQ(again.trophyCount[5]->text(), "7") << "read from the saved tables at this load";

  // Released with the trophy room open and glinting: nothing of it runs on.
  again.showStats();
  h.advance(2100);
  ASSERT_TRUE(h.tap("trophyButton"));
  h.advance(2500);
  // The glint frames of trophy 5 must exist before the release, or the check that nothing runs on
  // would prove nothing.
  ASSERT_TRUE(again.shine[5][1]);
  Stats::release();
  h.advance(2000);
  EXPECT_FALSE(h.find("trophyRoom"));
}

TEST_F(StatsPanel, Screenshots) {
  core::Row<int, 11> won(0);
  won[1] = 2, won[3] = 1, won[6] = 4, won[9] = 1, won[10] = 1;
  // 29 of 40 gives 73 percent, 4 of 6 gives 67, 170 over 300 gives 57, and 5 tokens in 14 rounds
  // give 100 - 36 = 64. The mean width of 352.35 rounds up to 353, a rating of 2, so the picture
  // shows four different bars and a pointer short of the end.
  save(1, 2, false, false, figures({{5, 40}, {6, 29}, {7, 6}, {8, 4}, {9, 300}, {10, 170}, {11, 14}, {12, 5}}),
       core::freshStats, won);
  Stats& s = shown();
  h.frame();
  h.shot("stats_panel");
  ASSERT_TRUE(h.tap("trophyButton"));
  // Past the room's arrival, so the picture has the cabinet in place with its counts and covers
  // showing.
  h.advance(2300);
  h.shot("stats_trophy_room");
  EXPECT_GT(s.rating(), 0);
}
