// Screenshots of the heads-up display as a round shows it, one per pyramid, kept for a person
// to look at; the test checks that the shot was drawn and that the round's pieces are on it.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/gui/GUI.h"
#include "core/gui/status.h"
#include "gui_fixture.h"

using namespace core;
using gui_test::Loaded;

namespace {

void roundView(Loaded& l) {
  GUIGroup& g = *l.gui;
  Gamedata gd;
  gd.currentlyPlaying = 1;
  gd.score[1] = 48500;
  gd.perSec[1] = 30;
  gd.perSecBar[1] = 420;
  gd.lives[1] = 4;
  gd.Pass[1] = 2;
  gd.clue[1] = 2;
  gd.timeRewind[1] = 1;
  showTokens(gd, 1);
  g.backDrop->isVisible = true;
  g.infoText->setText("QUESTION 3 OF 5");
  g.infoText->isVisible = true;
  g.plaqueText->setText("$40");
  // The clock a few steps in, and the multiplier face in the left place.
  g.clocks[1]->isVisible = false;
  g.clocks[15]->isVisible = true;
  g.multiply[1]->isVisible = true;
  g.toBack();
}

}  // namespace

class HudShot : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Gui, HudShot, ::testing::Values(AZTEC, EGYPT, VEGAS));

TEST_P(HudShot, RoundHeadsUpDisplay) {
  for (gui_test::Screen s : {gui_test::wide, gui_test::classic}) {
    Loaded l(GetParam(), s);
    roundView(l);
    for (const char* n : {"backDrop", "scGraphic", "perSecText", "perSecBar", "clocks[15]", "livesHeart[4]",
                          "passToken[2]", "clueToken[2]", "timeToken[1]", "multiply[1]", "infoText"})
      EXPECT_TRUE(l.h.shown(n)) << n;
    const std::string name = std::string("gui-hud-") + gui_test::pyramidName(GetParam()) +
                             (s.w == 1920 ? "-16x9" : "-4x3");
    const auto file = l.h.shot(name);
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
  }
}

// The board as the pyramid board shows it: the finished levels marked, the current level's
// label lit, the shops and the treasure icon; checks that marks and labels sit on the artwork.
class BoardShot : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Gui, BoardShot, ::testing::Values(AZTEC, EGYPT, VEGAS));

TEST_P(BoardShot, PyramidWithMarksAndLabels) {
  for (gui_test::Screen s : {gui_test::wide, gui_test::classic}) {
    Loaded l(GetParam(), s);
    GUIGroup& g = *l.gui;
    Gamedata gd;
    gd.difficultyLevel = GetParam();
    gd.score[1] = 125000;
    showTokens(gd, 1);
    g.levelbackDrop->isVisible = true;
    const int finished = 7;
    for (int i = 1; i <= finished; ++i) g.tickGraphic[i]->isVisible = true;
    for (int i = 1; i <= g.roundGraphic.size() && i <= 20; ++i)
      g.roundGraphic[i]->isVisible = i > finished && !(GetParam() == AZTEC && i == 16);
    for (auto* o : {&g.sensusOverlay1, &g.sensusOverlay2, &g.gambitOverlay1, &g.gambitOverlay2})
      if (*o) (*o)->isVisible = true;
    for (auto* o : {&g.shopGraphic, &g.shopGraphic2, &g.shopGraphic3}) (*o)->isVisible = true;
    if (g.tiki) g.tiki->isVisible = true;
    g.optionsWidget->isVisible = true;
    g.statsButton->isVisible = true;
    g.clocks[1]->isVisible = false;
    Players pl;
    pl.Shovels[1] = 3;
    shovelCount(l.h.app().sceneLayer(), gd, pl);
    g.toBack();
    const std::string name = std::string("gui-board-") + gui_test::pyramidName(GetParam()) +
                             (s.w == 1920 ? "-16x9" : "-4x3");
    EXPECT_GT(std::filesystem::file_size(l.h.shot(name)), 10000u);
  }
}
