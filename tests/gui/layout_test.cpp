// The shared display's geometry as plain functions: which look, the board lift and the aspect
// thresholds, and the board's level places.
#include <gtest/gtest.h>

#include "core/gui/layout.h"
#include "core/tables/gamedata.h"

using namespace core;

TEST(GuiLayout, BoardLiftAtTheAspectThresholds) {
  struct Case {
    int d;
    double a, k;
  } cases[] = {
      {AZTEC, 1.69, 60},    // exactly 1.69: no extra lift
      {AZTEC, 1.6901, 90},  // just above it: +30
      {AZTEC, 1.7999, 90},
      {AZTEC, 1.8, 110},    // from 1.8: +50, not +30
      {VEGAS, 2.1, 110},
      {VEGAS, 1.334, 60},
      {EGYPT, 1.5, 120},    // EGYPT starts from 120
      {EGYPT, 1.78, 150},
      {EGYPT, 1.8, 170},
  };
  for (const Case& c : cases) EXPECT_EQ(boardLift(c.d, c.a), c.k) << "d " << c.d << " a " << c.a;
}

TEST(GuiLayout, AspectChoices) {
  const double w = 1422;
  struct Case {
    double h;
    bool wide, narrow;
    double egyptScale, egyptDx;
  } cases[] = {
      {w / 1.72, true, false, 0.86, 100},    // 1.72 takes the wide left border
      {w / 1.7199, false, false, 0.86, 100},
      {w / 1.5, false, false, 0.86, 100},    // 1.5: the plain scale and cash-ladder background
      {w / 1.4999, false, true, 0.94, 50},
      {1066, false, true, 0.94, 50},         // 4:3
      {799, true, false, 0.86, 100},         // 16:9
  };
  for (const Case& c : cases) {
    const GuiLayout egypt = guiLayout(EGYPT, w, c.h);
    EXPECT_EQ(egypt.wideLeftBorder, c.wide) << c.h;
    EXPECT_EQ(egypt.narrow, c.narrow) << c.h;
    EXPECT_DOUBLE_EQ(egypt.boardScale, c.egyptScale) << c.h;
    EXPECT_EQ(egypt.boardDx, c.egyptDx) << c.h;
    EXPECT_EQ(egypt.boardDy, 100);
  }
  // AZTEC's board only moves left, VEGAS's stays.
  EXPECT_EQ(guiLayout(AZTEC, w, 799).boardDx, -60);
  EXPECT_EQ(guiLayout(AZTEC, w, 799).boardScale, 1);
  EXPECT_EQ(guiLayout(VEGAS, w, 799).boardDx, 0);
  EXPECT_EQ(guiLayout(VEGAS, w, 1066).boardScale, 1);
}

TEST(GuiLayout, WordSearchFromTheMenuTakesTheAztecLook) {
  Gamedata gd;
  for (int d : {AZTEC, EGYPT, VEGAS}) {
    gd.difficultyLevel = d;
    gd.wsPlay = 0;
    EXPECT_EQ(buildDifficultyOf(gd), d);
    gd.wsPlay = 3;
    EXPECT_EQ(buildDifficultyOf(gd), AZTEC);
  }
}

TEST(GuiLayout, TellingPlacesOfTheBoard) {
  struct Case {
    int d, level;
    double markX, markY, labelX, labelY, labelW, labelH;
  } cases[] = {
      {AZTEC, 1, -348, 298, -344, 302, 151, 54},
      {AZTEC, 15, 26, -113, 30, -109, 151, 54},
      {AZTEC, 16, 26, -113, -358.4, 298.6, 120, 120},  // completion: mark on 15's, badge over level 1
      {EGYPT, 1, -417.4, 370.6, -417.4, 367.8, 200, 50},
      {EGYPT, 18, 10.4, -112.6, 10.4, -115.4, 180, 89},
      {VEGAS, 1, -303, 318, -301, 310, 147, 43},
      {VEGAS, 20, 14, -126, 16, -134, 100, 64},
  };
  for (const Case& c : cases) {
    const BoardSpot m = levelMark(c.d, c.level), l = levelLabel(c.d, c.level);
    EXPECT_DOUBLE_EQ(m.x, c.markX) << c.d << "/" << c.level;
    EXPECT_DOUBLE_EQ(m.y, c.markY) << c.d << "/" << c.level;
    EXPECT_DOUBLE_EQ(l.x, c.labelX) << c.d << "/" << c.level;
    EXPECT_DOUBLE_EQ(l.y, c.labelY) << c.d << "/" << c.level;
    EXPECT_EQ(l.w, c.labelW) << c.d << "/" << c.level;
    EXPECT_EQ(l.h, c.labelH) << c.d << "/" << c.level;
  }
  EXPECT_EQ(boardLevels(AZTEC), 16);
  EXPECT_EQ(boardLevels(EGYPT), 18);
  EXPECT_EQ(boardLevels(VEGAS), 20);
  EXPECT_THROW(levelMark(EGYPT, 19), std::out_of_range);
  EXPECT_THROW(levelLabel(VEGAS, 0), std::out_of_range);
}

// Each row of levels stands on one step: the same height, left to right, and every step above
// the one below it; the row lengths are those of the pyramid's artwork.
TEST(GuiLayout, LevelsStandInRowsUpThePyramid) {
  struct Pyr {
    int d;
    std::vector<int> rows;
  } pyramids[] = {{AZTEC, {5, 4, 3, 2, 1}}, {EGYPT, {5, 4, 3, 3, 2, 1}}, {VEGAS, {5, 5, 3, 4, 2, 1}}};
  for (const Pyr& p : pyramids) {
    int level = 1;
    double below = 1e9;
    for (int n : p.rows) {
      const double y = levelMark(p.d, level).y;
      EXPECT_LT(y, below) << "pyramid " << p.d << " level " << level;
      for (int i = 1; i < n; ++i) {
        EXPECT_EQ(levelMark(p.d, level + i).y, y) << "pyramid " << p.d << " level " << level + i;
        EXPECT_GT(levelMark(p.d, level + i).x, levelMark(p.d, level + i - 1).x);
      }
      below = y;
      level += n;
    }
  }
}

// The overlays take the size of the labels they lie over.
TEST(GuiLayout, OverlaidLabelsHaveTheOverlaySize) {
  struct Case {
    int d, level;
    double w, h;
  } cases[] = {
      {EGYPT, 1, 200, 50}, {EGYPT, 10, 200, 50}, {EGYPT, 6, 180, 49}, {EGYPT, 16, 180, 89},
      {VEGAS, 6, 92, 58},  {VEGAS, 17, 88, 55},  {VEGAS, 1, 147, 43}, {VEGAS, 8, 105, 76},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(levelLabel(c.d, c.level).w, c.w) << c.d << "/" << c.level;
    EXPECT_EQ(levelLabel(c.d, c.level).h, c.h) << c.d << "/" << c.level;
  }
}
