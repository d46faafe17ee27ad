// Loading, keeping and releasing the shared display group, and the rate plaque's flight.
#include <gtest/gtest.h>

#include "core/gui/GUI.h"
#include "engine/tween.h"
#include "gui_fixture.h"

using namespace core;
using gui_test::Loaded;

namespace {

void saveDifficulty(Loaded& l, int d) {
  Gamedata gd = *Gamedata::load(l.h.app().files());
  gd.difficultyLevel = d;
  gd.save(l.h.app().files());
}

}  // namespace

// A second load without a release keeps the first group and its state, whatever the saved
// tables say by then.
TEST(GuiLifecycle, ASecondLoadReturnsTheSameGroup) {
  Loaded l(EGYPT);
  GUIGroup* first = l.gui;
  const uint64_t groupId = first->group->uid;
  first->infoText->setText("LEVEL 4");
  first->backDrop->isVisible = true;
  first->clocks[1]->isVisible = false;
  first->clocks[9]->isVisible = true;
  first->group->isVisible = false;
  saveDifficulty(l, VEGAS);

  GUIGroup& again = loadGUI();
  EXPECT_EQ(&again, first);
  EXPECT_EQ(GUI(), first);
  EXPECT_EQ(again.group->uid, groupId);
  EXPECT_EQ(again.buildDifficulty, EGYPT);
  EXPECT_EQ(again.backDrop->path(), "images/backdrop2.png");
  EXPECT_EQ(again.infoText->text(), "LEVEL 4");
  EXPECT_TRUE(again.backDrop->isVisible);
  EXPECT_TRUE(again.clocks[9]->isVisible);
  EXPECT_FALSE(again.clocks[1]->isVisible);
  EXPECT_TRUE(again.group->isVisible);  // the loader shows the whole group
  // One group on the stage.
  int groups = 0;
  for (const auto& c : l.h.app().stage().children()) groups += c->name == "GUI";
  EXPECT_EQ(groups, 1);
}

TEST(GuiLifecycle, CleanUpEmptiesEveryFieldAndRemovesThePieces) {
  Loaded l(AZTEC);
  GUIGroup& g = *l.gui;
  eng::Ref<eng::Image> heart = g.livesHeart[2], label = g.roundGraphic[3], turtle = g.turtle1[4];
  eng::Ref<eng::Text> money = g.scGraphic;
  eng::Ref<eng::Group> whole = g.group;
  g.cleanUP();
  EXPECT_FALSE(g.group || g.backDrop || g.scGraphic || g.perSecBar || g.plaqueGroup || g.backDropGroup);
  EXPECT_FALSE(g.clocks[1] || g.livesHeart[0] || g.passToken[5] || g.name[2] || g.plaque[4]);
  EXPECT_FALSE(g.riverBackdrop || g.turtle1[4] || g.splash[8] || g.multiply[3] || g.stopButtonLit);
  EXPECT_EQ(g.tickGraphic.size(), 0);
  EXPECT_EQ(g.roundGraphic.size(), 0);
  // The pieces themselves are gone from the display.
  EXPECT_FALSE(whole || heart || label || turtle || money);
  EXPECT_FALSE(l.h.find("GUI"));
  EXPECT_FALSE(l.h.find("clocks[1]"));
}

// The release clears the module, so that the next load builds afresh for the saved pyramid,
// with the rate plaque at home and the full clock showing.
TEST(GuiLifecycle, TeardownAndRebuild) {
  Loaded l(AZTEC);
  GUIGroup* old = l.gui;
  eng::Tweens tweens;
  old->flyRatePlaque(tweens);
  l.h.advance(2500);
  old->clocks[1]->isVisible = false;
  old->clocks[30]->isVisible = true;
  old->livesHeart[2]->alpha = 0;
  eng::Ref<eng::Group> oldGroup = old->group;

  guiTeardown();
  EXPECT_EQ(GUI(), nullptr);
  EXPECT_FALSE(oldGroup);
  EXPECT_FALSE(l.h.find("GUI"));
  guiTeardown();  // a second release finds nothing to do

  saveDifficulty(l, VEGAS);
  GUIGroup& fresh = loadGUI();
  EXPECT_EQ(GUI(), &fresh);
  EXPECT_EQ(fresh.buildDifficulty, VEGAS);
  EXPECT_EQ(fresh.backDrop->path(), "images/backdrop3.png");
  EXPECT_TRUE(fresh.plaqueGroup->isVisible);
  EXPECT_EQ(fresh.plaqueGroup->x, 0);
  EXPECT_EQ(fresh.plaqueGroup->y, 0);
  EXPECT_TRUE(fresh.clocks[1]->isVisible);
  EXPECT_FALSE(fresh.clocks[30]->isVisible);
  EXPECT_EQ(fresh.livesHeart[2]->alpha, 1);
  l.gui = &fresh;
}

TEST(GuiLifecycle, TheGroupLiesOnTheStageOutsideTheScenes) {
  Loaded l(EGYPT);
  EXPECT_EQ(l.gui->group->parent(), &l.h.app().stage());
  // Scenes send it below their view, or bring it above.
  l.gui->toBack();
  EXPECT_EQ(l.h.app().stage().children().front()->name, "GUI");
  l.gui->toFront();
  EXPECT_EQ(l.h.app().stage().children().back()->name, "GUI");
  l.gui->hide();
  EXPECT_FALSE(l.gui->group->isVisible);
  l.gui->show();
  EXPECT_TRUE(l.gui->group->isVisible);
}

TEST(GuiLifecycle, NoGroupBeforeTheFirstLoad) {
  testing_support::Harness h;
  EXPECT_EQ(GUI(), nullptr);
  guiTeardown();  // nothing loaded: nothing happens
  EXPECT_EQ(GUI(), nullptr);
}

// Up 100, raised to the top of the group, onto the rate figure, hidden.
TEST(GuiLifecycle, RatePlaqueFlight) {
  Loaded l(AZTEC);
  GUIGroup& g = *l.gui;
  const double w = l.w(), h = l.ht();
  eng::Tweens tweens;
  bool landed = false;
  g.flyRatePlaque(tweens, [&] { landed = true; });
  // Frame by frame until the plaque is raised above everything: by then it has risen to 100
  // above home and no further, and has at most begun its move onto the figure.
  int frames = 0;
  while (g.group->children().back()->name != "plaqueGroup" && frames < 60) {
    l.h.frame();
    ++frames;
    EXPECT_EQ(g.plaqueGroup->x, 0);
    EXPECT_GE(g.plaqueGroup->y, -100);
  }
  EXPECT_GE(frames, 29);
  EXPECT_LE(frames, 31);
  EXPECT_NEAR(g.plaqueGroup->y, -100, 4);
  EXPECT_NEAR(g.plaqueGroup->x, 0, 2.5);
  EXPECT_TRUE(g.plaqueGroup->isVisible);
  EXPECT_FALSE(landed);
  l.h.advance(1100);
  EXPECT_TRUE(landed);
  EXPECT_FALSE(g.plaqueGroup->isVisible);
  EXPECT_EQ(g.plaqueGroup->x, -66);
  EXPECT_EQ(g.plaqueGroup->y, 16);
  const eng::Vec2 c = g.perSecPlaque->contentCenter();
  EXPECT_EQ(c.x, w / 2 + 284);
  EXPECT_EQ(c.y, h - 34);
}

// A scene that leaves mid-flight cancels its transitions: the plaque stops where it is.
TEST(GuiLifecycle, RatePlaqueFlightStopsWithItsOwner) {
  Loaded l(VEGAS);
  GUIGroup& g = *l.gui;
  bool landed = false;
  {
    eng::Tweens tweens;
    g.flyRatePlaque(tweens, [&] { landed = true; });
    l.h.advance(500);
  }
  l.h.advance(3000);
  EXPECT_FALSE(landed);
  EXPECT_TRUE(g.plaqueGroup->isVisible);
  EXPECT_GT(g.plaqueGroup->y, -100);
  EXPECT_LT(g.plaqueGroup->y, 0);
}

// A round leaves the full clock for the next scene, whichever face it stopped on.
TEST(GuiLifecycle, FullClockAfterARound) {
  Loaded l(EGYPT);
  GUIGroup& g = *l.gui;
  g.clocks[1]->isVisible = false;
  g.clocks[37]->isVisible = true;
  g.clocks[61]->isVisible = true;
  g.showFullClock();
  for (int i = 1; i <= 61; ++i) EXPECT_EQ(g.clocks[i]->isVisible, i == 1) << i;
}
