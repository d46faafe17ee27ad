// The status display: the slot's tokens, money and rate from the group, the name plates and
// the shovel count in a scene's own view.
#include <gtest/gtest.h>

#include "core/gui/GUI.h"
#include "core/gui/status.h"
#include "gui_fixture.h"

using namespace core;
using gui_test::Loaded;

namespace {

// Empty pointers are skipped, so a set with unfilled places can be counted too. Only isVisible
// decides: a piece faded to alpha 0 still counts as shown.
template <class Set>
int shownCount(const Set& set) {
  int n = 0;
  for (const auto& p : set) n += p && p->isVisible;
  return n;
}

// Pieces 1..n shown and the rest hidden (slot 0 of hearts and passes always hidden).
template <class Set>
void expectFirst(const Set& set, int n, const char* what) {
  // The lower bound of 1 keeps an index 0 hidden whatever the count is. With n = 3 the pieces 1 to
  // 3 must be visible and the others hidden; with n = -1 no index passes both comparisons, so the
  // whole set must be hidden.
  for (int i = Set::first; i <= Set::last; ++i)
    EXPECT_EQ(set[i]->isVisible, i >= 1 && i <= n) << what << "[" << i << "] with count " << n;
}

}  // namespace

TEST(ShowTokens, OneTokenPerUnitOfEachCount) {
  struct Case {
    int lives, passes, clues, times;
  } cases[] = {{0, 0, 0, 0}, {5, 5, 3, 3}, {3, 2, 1, 1}, {-1, 1, 2, 0}, {1, 4, 3, 2}};
  Loaded l(AZTEC);
  Gamedata gd;
  // One group and one Gamedata serve every row, so each call must also hide what the previous one
  // showed. Passes run 0, 5, 2, 1, 4, which covers both rises and falls, and lives of -1 must show
  // no heart.
  for (const Case& c : cases) {
    gd.lives[2] = c.lives;
    gd.Pass[2] = c.passes;
    gd.clue[2] = c.clues;
    gd.timeRewind[2] = c.times;
    showTokens(gd, 2);
    expectFirst(l.gui->livesHeart, c.lives, "livesHeart");
    expectFirst(l.gui->passToken, c.passes, "passToken");
    expectFirst(l.gui->clueToken, c.clues, "clueToken");
    expectFirst(l.gui->timeToken, c.times, "timeToken");
  }
}

TEST(ShowTokens, MoneyRateAndBarOfTheSlot) {
  Loaded l(EGYPT);
  Gamedata gd;
  gd.score[3] = 1234567;
  gd.perSec[3] = 40;
  gd.perSecBar[3] = 350;
  // Slot 1 gets a different score so that reading the wrong slot would print $5 instead of slot
  // 3's $1,234,567.
  gd.score[1] = 5;
  showTokens(gd, 3);
  EXPECT_EQ(l.gui->scGraphic->text(), "$1,234,567");
  EXPECT_TRUE(l.gui->scGraphic->isVisible);
  EXPECT_EQ(l.gui->perSecText->text(), "$40");
  EXPECT_TRUE(l.gui->perSecText->isVisible);
  // The bar's width is the perSecBar value itself, unit for unit.
  EXPECT_EQ(l.gui->perSecBar->width, 350);
  EXPECT_TRUE(l.gui->perSecBar->isVisible);
  // The bar keeps its left end as it grows.
  EXPECT_EQ(l.gui->perSecBar->localToContent({0, 0}).x, l.w() / 2 - 364);
}

// A token faded out when spent stays faded until the reset step brings it back.
TEST(ShowTokens, ResetBringsBackSpentTokens) {
  Loaded l(VEGAS);
  Gamedata gd;
  gd.clue[1] = 3;
  showTokens(gd, 1);
  // Token 3 is put into its spent state and heart 0 is switched on by hand; the second call has to
  // undo both.
  l.gui->clueToken[3]->alpha = 0;
  l.gui->livesHeart[0]->isVisible = true;
  gd.clue[1] = 2;
  showTokens(gd, 1);
  // The reset and the count are separate. Token 3 gets its alpha back although the count is now 2,
  // and it is isVisible that keeps it off the screen.
  EXPECT_EQ(l.gui->clueToken[3]->alpha, 1);
  EXPECT_FALSE(l.gui->clueToken[3]->isVisible);
  EXPECT_FALSE(l.gui->livesHeart[0]->isVisible);
  EXPECT_EQ(shownCount(l.gui->clueToken), 2);
}

// Callers run only the steps they need: the game-over screen shows passes, clues and extra time
// without touching the hearts, the rate or resetting anything.
TEST(ShowTokens, PartialSteps) {
  Loaded l(AZTEC);
  Gamedata gd;
  gd.lives[1] = 4;
  gd.Pass[1] = 2;
  showTokens(gd, 1);
  // These two lines leave marks that a full run would wipe out: the reset would restore the alpha
  // and the rate step would show the text again.
  l.gui->passToken[2]->alpha = 0;
  l.gui->perSecText->isVisible = false;

  // If the hearts step ran, -1 would hide all four hearts, so four still showing proves it was
  // left out. The passes do move, from 2 to 3.
  gd.lives[1] = -1;
  gd.Pass[1] = 3;
  showTokens(gd, 1, StatusSteps::gameOver());
  EXPECT_EQ(shownCount(l.gui->livesHeart), 4);  // untouched
  EXPECT_EQ(shownCount(l.gui->passToken), 3);
  EXPECT_EQ(l.gui->passToken[2]->alpha, 0);      // not reset
  EXPECT_FALSE(l.gui->perSecText->isVisible);

  // The island resets only hearts and passes.
  l.gui->clueToken[1]->alpha = 0;
  showTokens(gd, 1, StatusSteps::island());
  EXPECT_EQ(l.gui->passToken[2]->alpha, 1);
  EXPECT_EQ(l.gui->clueToken[1]->alpha, 0);
}

TEST(ShowTokens, WithoutTheGroupNothingHappens) {
  // A bare harness, unlike Loaded, leaves GUI() null. The call has to return without using the
  // group and without creating it.
  testing_support::Harness h;
  Gamedata gd;
  showTokens(gd, 1);
  EXPECT_EQ(GUI(), nullptr);
}

TEST(NamePlates, CoversOverSlotsOutOfTheGame) {
  Loaded l(AZTEC);
  eng::Group& view = l.h.app().sceneLayer();
  Players pl;
  // Slot 3 alone has a stored name; slot 1 has none and must fall back to "PLAYER 1".
  pl.storedPlayers[3] = "ZOE";
  NamePlates plates = namePlate(view, pl);
  Gamedata gd;
  gd.player1 = true;
  gd.player3 = true;
  plates.setCovers(gd);
  // Index 0 is padding, so the array is read with slot numbers. A cover shows where the slot's
  // player flag is false, here 2 and 4.
  const bool covered[5] = {false, false, true, false, true};
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(plates.covers[k]->isVisible, covered[k]) << k;
  EXPECT_EQ(plates.names[3]->text(), "ZOE");
  EXPECT_EQ(plates.names[1]->text(), "PLAYER 1");
  // setCovers can be called again on the same plates: it must raise the cover of a slot that
  // dropped out and leave slot 1 uncovered.
  gd.player3 = false;  // eliminated
  plates.setCovers(gd);
  EXPECT_TRUE(plates.covers[3]->isVisible);
  EXPECT_FALSE(plates.covers[1]->isVisible);
  // The covers lie over their names.
  for (int k = 1; k <= 4; ++k) {
    const auto& kids = view.children();
    // Gives an object's position among the layer's children, or -1 when it is not there. A cover
    // must come later in that order than its name.
    auto index = [&](const eng::DisplayObject* o) {
      for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i].get() == o) return static_cast<int>(i);
      return -1;
    };
    EXPECT_GT(index(plates.covers[k].get()), index(plates.names[k].get())) << k;
  }
}

TEST(NamePlates, PlacesAndTheLoweredVegasNames) {
  Loaded l(VEGAS);
  const double w = l.w();
  for (bool lowered : {false, true}) {
    NamePlates p = namePlate(l.h.app().sceneLayer(), Players{}, lowered);
    // Lowering moves the names and not the covers: name 1 goes from y 55 to 58 while its cover
    // stays at 55.
    const double drop = lowered ? 3 : 0;
    // Names and covers differ by one unit in x at slots 2 and 3 (w - 151 against w - 150, and 150
    // against 151), so the two tables cannot be merged.
    const double nameAt[5][2] = {{}, {150, 55 + drop}, {w - 151, 55 + drop}, {150, 108 + drop}, {w - 151, 108 + drop}};
    const double coverAt[5][2] = {{}, {150, 55}, {w - 150, 55}, {151, 108}, {w - 151, 108}};
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(p.names[k]->x, nameAt[k][0]) << k;
      EXPECT_EQ(p.names[k]->y, nameAt[k][1]) << k;
      EXPECT_EQ(p.covers[k]->x, coverAt[k][0]) << k;
      EXPECT_EQ(p.covers[k]->y, coverAt[k][1]) << k;
      EXPECT_EQ(p.covers[k]->width, 244);
      EXPECT_EQ(p.covers[k]->height, 38);
      EXPECT_EQ(p.covers[k]->fill, coverGrey);
      EXPECT_EQ(p.names[k]->size(), 30);
      EXPECT_EQ(p.names[k]->fill, hudGreen);
      // Covers start hidden and stay so until setCovers is called.
      EXPECT_FALSE(p.covers[k]->isVisible);
    }
  }
}

TEST(ShovelCount, OverTheTreasureIconOfTheSavedPyramid) {
  struct Case {
    int d;
    double x, yFromBottom, size;
    eng::Color color;
  } cases[] = {{AZTEC, 430, 52, 40, {0, 0, 0, 1}}, {EGYPT, 418, 42, 40, {0, 0, 0, 1}}, {VEGAS, 410, 52, 30, {1, 1, 1, 1}}};
  for (const Case& c : cases) {
    Loaded l(c.d);
    Gamedata gd;
    gd.difficultyLevel = c.d;
    gd.currentlyPlaying = 2;
    Players pl;
    // The playing slot, 2, has no shovels while slot 1 has 7. A "0" therefore proves both that the
    // right slot is read and that zero is printed, not left blank.
    pl.Shovels[2] = 0;
    pl.Shovels[1] = 7;
    auto t = shovelCount(l.h.app().sceneLayer(), gd, pl);
    EXPECT_EQ(t->text(), "0");
    EXPECT_EQ(t->x, c.x);
    EXPECT_EQ(t->y, l.ht() - c.yFromBottom);
    EXPECT_EQ(t->size(), c.size);
    EXPECT_EQ(t->fill, c.color);
    EXPECT_EQ(t->boxWidth(), 100);
    EXPECT_EQ(t->boxHeight(), 60);
    // One icon of the three belongs to each difficulty, and the other two must be hidden.
    EXPECT_EQ(l.gui->treasureScroll1->isVisible, c.d == AZTEC);
    EXPECT_EQ(l.gui->treasureScroll2->isVisible, c.d == EGYPT);
    EXPECT_EQ(l.gui->rouletteWheel->isVisible, c.d == VEGAS);
  }
}
