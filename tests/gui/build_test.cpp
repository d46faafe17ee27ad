// The build of the shared display group for each pyramid and content aspect: places, sizes,
// pictures, what shows at build, the stacking order, the board's placement and the river lanes.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/gui/GUI.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "gui_fixture.h"

using namespace core;
using gui_test::Loaded;
using gui_test::Screen;

namespace {

// One row of a placement table: the centre of the named piece in content coordinates, then its own
// width and height. A `w` of 0 or less leaves both sizes unchecked; `h` is not consulted for that
// choice.
struct Expect {
  std::string name;
  double x, y, w, h;
};

// Looks each row up by name and compares the piece with it. Centres get a tolerance because places
// such as 0.33 * w are not exact in floating point, while sizes must match exactly. The ASSERT
// needs a void function and leaves only this helper: after a missing piece the rest of the table
// is not checked, but the calling test carries on.
void expectPlaces(Loaded& l, const std::vector<Expect>& table, const std::string& what) {
  for (const Expect& e : table) {
    eng::DisplayObject* p = l.piece(e.name);
    ASSERT_TRUE(p) << what << ": no piece " << e.name;
    // The centre is taken in content coordinates, so a piece with another anchor, or one that sits
    // inside a group such as `plaqueGroup`, can be compared with the same w and h as its
    // neighbours.
    const eng::Vec2 c = p->contentCenter();
    EXPECT_NEAR(c.x, e.x, 1e-6) << what << ": " << e.name;
    EXPECT_NEAR(c.y, e.y, 1e-6) << what << ": " << e.name;
    if (e.w > 0) {
      EXPECT_EQ(p->width, e.w) << what << ": " << e.name;
      EXPECT_EQ(p->height, e.h) << what << ": " << e.name;
    }
  }
}

// An empty reference gives a text that matches no picture path, so a piece that was not built
// shows up as a readable mismatch and not as a null dereference.
std::string pictureOf(const eng::Ref<eng::Image>& img) { return img ? img->path() : "(empty)"; }

// Every piece that is drawn, by name, walking the group's tree.
void collectShown(const eng::Group& g, std::set<std::string>& out) {
  // Groups themselves are never entered in the set, and the flags of the group passed in are not
  // looked at. The caller has to check the visibility of groups separately.
  for (const auto& c : g.children()) {
    if (auto* sub = dynamic_cast<const eng::Group*>(c.get())) {
      // A group that is hidden or at alpha 0 cuts off its whole subtree: its children are not
      // counted even if their own flags say visible.
      if (sub->isVisible && sub->alpha > 0) collectShown(*sub, out);
    } else if (c->shown()) {
      out.insert(c->name);
    }
  }
}

// Index among the group's own children of the child that holds `name` (itself or inside it).
int layerOf(const eng::Group& g, const std::string& name) {
  // Gives the position among direct children only, where a higher index is drawn later and so lies
  // on top. Two names inside the same subgroup get the same number, so their order has to be
  // tested by calling this on that subgroup.
  const auto& kids = g.children();
  for (size_t i = 0; i < kids.size(); ++i) {
    if (kids[i]->name == name) return static_cast<int>(i);
    if (auto* sub = dynamic_cast<const eng::Group*>(kids[i].get()))
      if (sub->find(name)) return static_cast<int>(i);
  }
  // -1 stands for a piece that is not in this group. The stacking test relies on it to pass over
  // pieces that a pyramid does not build.
  return -1;
}

// One test parameter: the pyramid `d` and the screen on which the group is built.
struct Build {
  int d;
  Screen screen;
};

// Used both in failure messages and, after cleaning, as the test's name. Only a width of 1920
// counts as 16:9, so a third kind of screen would need its own branch here.
std::string label(const Build& b) {
  return std::string(gui_test::pyramidName(b.d)) + (b.screen.w == 1920 ? " 16:9" : " 4:3");
}

}  // namespace

// Each TEST_P on this fixture runs six times, three pyramids by two screens, and builds its own
// group from GetParam(). An expectation in such a test must therefore hold for all six or branch
// on the pyramid or the aspect.
class EveryBuild : public ::testing::TestWithParam<Build> {};

INSTANTIATE_TEST_SUITE_P(Gui, EveryBuild,
                         ::testing::Values(Build{AZTEC, gui_test::wide}, Build{AZTEC, gui_test::classic},
                                           Build{EGYPT, gui_test::wide}, Build{EGYPT, gui_test::classic},
                                           Build{VEGAS, gui_test::wide}, Build{VEGAS, gui_test::classic}),
                         [](const ::testing::TestParamInfo<Build>& info) {
                           // googletest accepts only letters, digits and underscores in these
                           // names, and they must be unique. The ending " 16:9" becomes "_16_9";
                           // the pyramid's name together with the aspect keeps the six apart.
                           std::string n = label(info.param);
                           for (char& c : n)
                             if (c == ' ' || c == ':') c = '_';
                           return n;
                         });

// Places are written relative to the content width and height, which lets one table serve both
// aspects. Each row must exist in all three pyramids; pieces that only some of them build are
// tested further down.
TEST_P(EveryBuild, HeadsUpPiecesStandAtTheirPlaces) {
  Loaded l(GetParam().d, GetParam().screen);
  const double w = l.w(), h = l.ht();
  // In this table Vegas differs only in the height of `stoneWheel` and in the place and size of
  // `wheelBase`. The alternatives for sizes are double literals because an int picked at run time
  // would be a narrowing conversion inside the braces.
  const bool vegas = GetParam().d == VEGAS;
  expectPlaces(l,
               {
                   {"backDrop", w / 2, h / 2, 1425, 1070},
                   {"infoText", w / 2, h - 42, 290, 50},
                   {"scGraphic", w / 2 + 22, 78, 360, 100},
                   {"perSecText", w / 2 + 286, h - 30, 100, 50},
                   {"perSecPlaque", w / 2 + 350, h - 50, 88, 70},
                   {"plaqueText", w / 2 + 350, h - 50, 100, 50},
                   {"livesHeart[0]", 50, h / 2 + 214, 46, 47},
                   {"livesHeart[3]", 50, h / 2, 46, 47},
                   {"livesHeart[5]", 50, h / 2 - 139, 46, 47},
                   {"passToken[0]", w - 50, h / 2 + 175, 46, 46},
                   {"passToken[2]", w - 50, h / 2 + 58, 46, 46},
                   {"passToken[5]", w - 50, h / 2 - 117, 46, 46},
                   {"clueToken[1]", 187, h - 57, 74, 74},
                   {"clueToken[3]", 293, h - 57, 74, 74},
                   {"timeToken[1]", w - 293, h - 52, 30, 79},
                   {"timeToken[3]", w - 202, h - 52, 30, 79},
                   {"passButton", w - 50, h / 2, 100, 300},
                   {"clueButton", 250, h - 50, 200, 80},
                   {"timeButton", w - 243, h - 50, 200, 80},
                   {"cluesLocked", 240, h - 52, 160, 76},
                   {"timeLocked", w - 246, h - 52, 160, 76},
                   {"clocks[1]", w - 94, h - 98, 160, 160},
                   {"clocks[61]", w - 94, h - 98, 160, 160},
                   {"stoneWheel", 93, h - 98, 132, vegas ? 132.0 : 131.0},
                   {"stoneWheel2", w - 94, h - 98, 132, 132},
                   {"treasureScroll1", 450, h - 52, 180, 154},
                   {"treasureScroll2", 460, h - 52, 180, 140},
                   {"rouletteWheel", 450, h - 52, 185, 92},
                   {"name[1]", 150, 55, 244, 38},
                   {"name[2]", w - 151, 55, 244, 38},
                   {"name[4]", w - 151, 108, 244, 38},
                   {"plaque[2]", w - 150, 55, 244, 38},
                   {"plaque[3]", 151, 108, 244, 38},
                   {"trophy", w / 2, h / 2, 303, 500},
                   // Button places: left (93, h-97 or h-98), right (w-93, h-97 or w-94, h-98).
                   {"optionsWidget", 93, h - 97, 132, 132},
                   {"betButton", 93, h - 98, 132, 132},
                   {"resetButtonGreen", 93, h - 98, 158, 158},
                   {"skillInner", 93, h - 97, 84, 84},
                   {"multiply[5]", 93, h - 97, 132, 132},
                   {"statsButtonLit", w - 93, h - 97, 132, 132},
                   {"quickButton", w - 94, h - 98, 132, 132},
                   {"rateusButton", w - 94, h - 98, 132, 132},
                   {"spinWheel", w - 94, h - 98, 132, 132},
                   // Question round and prize wheel.
                   {"button1", 0.33 * w, 0.63 * h, 420, 103},
                   {"button4Green", 0.67 * w, 0.8 * h, 420, 103},
                   {"button5", 0.47 * w, 0.4 * h, 1000, 224},
                   {"minusButton2", 0.67 * w - 210, 0.63 * h, 40, 40},
                   {"plusButton3", 0.33 * w + 210, 0.8 * h, 40, 40},
                   {"millPlaque4", 0.67 * w, 0.8 * h - 58, 150, 35},
                   {"cashSlider2", 90, h - 547, 163, 978},
                   {"cashbackground", 90, h / 2, 181, 1070},
                   {"wheel", w / 2, h - 360, 500, 500},
                   {"wheelBase", w / 2 + (vegas ? 0 : -9), h - (vegas ? 170 : 174), vegas ? 600.0 : 560.0,
                    vegas ? 313.0 : 418.0},
                   {"pointer", w / 2, h - 626, 35, 68},
                   {"forceBar", 0.2 * w, h - 490, 82, 16},
                   {"shop", w / 2, h - 390, 1001, 562},
                   {"island", w / 2, h / 2, 996, 838},
                   {"mapTarget", -300, -300, 2605, 1670},
                   {"gameOptions", 0, h, 300, 300},
                   {"widgetPopout", 100, h - 100, 200, 200},
               },
               label(GetParam()));
  // The rate bar grows from its left end.
  ASSERT_TRUE(l.gui->perSecBar);
  // The bar is checked by its left end because its centre would move whenever the width changes.
  // With anchorX 0 the local origin lies on that end, 364 left of the middle, and the bar starts 2
  // wide.
  EXPECT_EQ(l.gui->perSecBar->anchorX, 0);
  EXPECT_EQ(l.gui->perSecBar->localToContent({0, 0}).x, w / 2 - 364);
  EXPECT_EQ(l.gui->perSecBar->y, h - 101);
  EXPECT_EQ(l.gui->perSecBar->width, 2);
  EXPECT_EQ(l.gui->perSecBar->height, 8);
  // Texts of the display: the one font, hudGreen, centred.
  for (auto* t : {l.gui->infoText.get(), l.gui->scGraphic.get(), l.gui->plaqueText.get(), l.gui->name[3].get()}) {
    EXPECT_EQ(t->font(), "Helsinki") << t->name;
    EXPECT_EQ(t->fill, hudGreen) << t->name;
    EXPECT_EQ(t->align(), eng::Align::center) << t->name;
  }
  EXPECT_EQ(l.gui->infoText->text(), "WELCOME");
  EXPECT_EQ(l.gui->plaqueText->text(), "$10");
  EXPECT_EQ(l.gui->scGraphic->size(), 52);
  EXPECT_EQ(l.gui->name[1]->size(), 30);
  EXPECT_EQ(l.gui->plaque[1]->fill, coverGrey);
  EXPECT_EQ(l.gui->passButton->alpha, 0.01);
}

// Positions depend on the pyramid alone, with Aztec and Egypt sharing one frame. The aspect
// changes only pictures: that of the left border and that of the cash background.
TEST_P(EveryBuild, TheFrameFollowsThePyramidAndTheAspect) {
  Loaded l(GetParam().d, GetParam().screen);
  const double w = l.w(), h = l.ht();
  // The wide left border starts at an aspect of 1.72. 16:9 is about 1.78 and takes it; 4:3 is
  // about 1.33 and does not.
  const bool vegas = GetParam().d == VEGAS, wideBorder = l.gui->layout.a >= 1.72;
  std::vector<Expect> frame = vegas ? std::vector<Expect>{
                                          {"hudFrame.leftBorder", 47, h / 2, 92, 617},
                                          {"hudFrame.rightBorder", w - 47, h / 2, 92, 617},
                                          {"hudFrame.topBorder", w / 2, 50, 784, 100},
                                          {"hudFrame.namesBorderRight", w - 160, 125, 320, 250},
                                          {"hudFrame.namesBorderLeft", 160, 125, 320, 250},
                                          {"hudFrame.bottomBorder", w / 2, h - 56, 780, 112},
                                          {"hudFrame.clockBorder", w - 175, h - 125, 350, 250},
                                          {"hudFrame.multiplyBorder", 175, h - 125, 350, 250},
                                      }
                                    : std::vector<Expect>{
                                          {"hudFrame.leftBorder", 50, h / 2, 100, 617},
                                          {"hudFrame.rightBorder", w - 50, h / 2, 100, 617},
                                          {"hudFrame.topBorder", w / 2, 57, 780, 115},
                                          {"hudFrame.namesBorderRight", w - 184, 135, 390, 272},
                                          {"hudFrame.namesBorderLeft", 184, 135, 390, 272},
                                          {"hudFrame.bottomBorder", w / 2, h - 50, 780, 134},
                                          {"hudFrame.clockBorder", w - 183, h - 125, 368, 250},
                                          {"hudFrame.multiplyBorder", 183, h - 125, 367, 250},
                                      };
  expectPlaces(l, frame, label(GetParam()));
  auto path = [&](const std::string& n) { return dynamic_cast<eng::Image*>(l.piece(n))->path(); };
  // Four pictures are possible for the left border, one for each mix of Vegas or not and wide or
  // not. The right border and the clock border have only a Vegas and a non-Vegas picture.
  EXPECT_EQ(path("hudFrame.leftBorder"), vegas ? (wideBorder ? "images/leftBorder6.png" : "images/leftBorder3.png")
                                               : (wideBorder ? "images/leftBorder4.png" : "images/leftBorder.png"));
  EXPECT_EQ(path("hudFrame.rightBorder"), vegas ? "images/rightBorder3.png" : "images/rightBorder.png");
  EXPECT_EQ(path("hudFrame.clockBorder"), vegas ? "images/clockBorder3.png" : "images/clockBorder.png");
  const int d = GetParam().d;
  // Below an aspect of 1.5 the picture number goes up by 3. Egypt, number 2, uses
  // cashBackground2.png on 16:9 and cashBackground5.png on 4:3. This limit is separate from the
  // 1.72 of the border.
  const std::string cash = "images/cashBackground" + std::to_string(l.gui->layout.a < 1.5 ? d + 3 : d) + ".png";
  EXPECT_EQ(pictureOf(l.gui->cashbackground), cash);
  // `wideBorder` was worked out from the layout's own aspect, so the picture checks above would
  // follow a wrong value. This line ties it to the real screen size.
  EXPECT_EQ(GetParam().screen.w == 1920, wideBorder);  // 16:9 is wide, 4:3 is not
}

// Shown at build: the frame, the rate plaque and the full clock; the options panel and pop-out
// stand at alpha 0 (not hidden); the board group is shown with all its pieces hidden.
TEST_P(EveryBuild, OnlyTheFrameThePlaqueAndTheFullClockShowAtBuild) {
  Loaded l(GetParam().d, GetParam().screen);
  std::set<std::string> shown;
  collectShown(*l.gui->group, shown);
  // The sets must be equal, so an extra visible piece fails just as a missing one does. A new
  // piece that is to show at build has to be added here: at present eight parts of the frame and
  // three others.
  const std::set<std::string> expected = {
      "hudFrame.leftBorder",  "hudFrame.rightBorder", "hudFrame.topBorder",     "hudFrame.namesBorderRight",
      "hudFrame.namesBorderLeft", "hudFrame.bottomBorder", "hudFrame.clockBorder", "hudFrame.multiplyBorder",
      "perSecPlaque",         "plaqueText",           "clocks[1]"};
  EXPECT_EQ(shown, expected);
  // Absence from the set cannot tell a hidden piece from a transparent one. These two must be
  // visible with alpha 0, so raising alpha is enough to bring them up.
  for (auto* p : {l.gui->gameOptions.get(), l.gui->widgetPopout.get()}) {
    EXPECT_TRUE(p->isVisible) << p->name;
    EXPECT_EQ(p->alpha, 0) << p->name;
  }
  // The walk records no group names and skips hidden groups, so the board group's own flag needs
  // this check: its pieces are all hidden, and the set would look the same if the group were
  // hidden too.
  EXPECT_TRUE(l.gui->backDropGroup->isVisible);
  EXPECT_TRUE(l.gui->plaqueGroup->isVisible);
  EXPECT_TRUE(l.gui->group->isVisible);
}

// Faces are numbered from 1 and run backwards: face i shows 61 - i seconds, so face 1 is
// clock-60.png, face 2 clock-59.png and face 61 clock-0.png.
TEST_P(EveryBuild, ClockFacesCountDownFromSixty) {
  Loaded l(GetParam().d, GetParam().screen);
  for (int i = 1; i <= 61; ++i) {
    ASSERT_TRUE(l.gui->clocks[i]);
    EXPECT_EQ(l.gui->clocks[i]->path(), "images/clock-" + std::to_string(61 - i) + ".png");
    EXPECT_EQ(l.gui->clocks[i]->name, "clocks[" + std::to_string(i) + "]");
  }
  EXPECT_EQ(l.gui->clocks[1]->path(), "images/clock-60.png");
  EXPECT_EQ(l.gui->clocks[61]->path(), "images/clock-0.png");
  // The two arrays have different bases, and both check their range. Clocks run from 1 to 61, so 0
  // is refused; hearts run from 0 to 5, so 6 is the first index past the end.
  EXPECT_THROW(l.gui->clocks[0], std::out_of_range);
  EXPECT_THROW(l.gui->livesHeart[6], std::out_of_range);
}

// The stacking order, bottom first; pieces a pyramid does not build are skipped.
TEST_P(EveryBuild, StackingOrder) {
  Loaded l(GetParam().d, GetParam().screen);
  // This is one merged list for all pyramids: `pacMarkBackground` exists only in Egypt and the
  // reels only in Vegas. Groups such as `backDropGroup` and `plaqueGroup` stand for all they
  // contain, since two names within one group would give equal layers and fail the strict
  // comparison below.
  const std::vector<std::string> order = {
      "pacMarkBackground", "reel1", "reel2", "reel3", "slotBackground", "backDrop", "riverBackdrop", "topBank",
      "bottomBank", "splash[1]", "splash[8]", "turtle4[1]", "turtle4[8]", "log4", "turtle3[1]", "log3",
      "turtle2[1]", "log2", "turtle1[1]", "turtle1[8]", "log1", "frog", "frog2", "frog3", "foliage", "foliage2",
      "island", "backDropGroup", "monkeyRight", "monkeyLeft", "monkeyUpLeft", "monkeyUpRight", "SmonkeyLeft",
      "SmonkeyRight", "grass", "shop", "wallLeft", "wallRight", "LRDirect", "UDDirect", "mapTarget", "gameOptions",
      "widgetPopout", "wheelBaseLegs", "wheel", "wheelBase", "pointer", "forceMeter", "forceBar", "cashSlider",
      "cashSlider2", "cashbackground", "button1", "button2", "button3", "button4", "button5", "plaqueGroup",
      "hudFrame.leftBorder", "hudFrame.rightBorder", "stoneWheel", "rateusButton", "clocks[1]", "clocks[61]",
      "stoneWheel2", "highlightButton", "highButton", "lowlightButton", "lowButton", "statsButton", "statsButtonLit",
      "worldSButton", "worldSButtonLit", "playButton", "playButtonLit", "spinButton", "spinButton1", "waitButton",
      "menuButton", "menuButtonLit", "quickButton", "quickButtonLit", "shopdoor", "shopdoorLit", "multiply[1]",
      "multiply[5]", "betButton", "betButtonLit", "resetButton", "resetButtonGreen", "cashWheel", "optionsWidget",
      "backButton", "skillOuter", "skillOuter2", "skillOuter3", "skillInner", "M1X", "M2X", "M3X", "M4X",
      "spinWheel", "stopButton", "stopButtonLit", "hudFrame.topBorder", "hudFrame.namesBorderRight",
      "hudFrame.namesBorderLeft", "hudFrame.bottomBorder", "hudFrame.clockBorder", "hudFrame.multiplyBorder",
      "infoText", "perSecText", "clueToken[1]", "clueToken[3]", "timeToken[1]", "timeToken[3]", "passToken[0]",
      "passToken[5]", "livesHeart[0]", "livesHeart[5]", "passButton", "clueButton", "timeButton", "cluesLocked",
      "timeLocked", "button1Red", "button1Green", "button2Red", "button2Green", "button3Red", "button3Green",
      "button4Red", "button4Green", "minusButton1", "plusButton1", "minusButton2", "plusButton2", "minusButton3",
      "plusButton3", "minusButton4", "plusButton4", "millPlaque1", "millPlaque2", "millPlaque3", "millPlaque4",
      "perSecBar", "treasureScroll1", "treasureScroll2", "rouletteWheel", "scGraphic", "name[1]", "name[4]",
      "plaque[1]", "plaque[4]", "trophy"};
  const eng::Group& g = *l.gui->group;
  int last = -1;
  std::string lastName = "(bottom)";
  int seen = 0;
  for (const std::string& n : order) {
    const int at = layerOf(g, n);
    // Skipping here also passes over a misspelt name or a piece that has vanished altogether. The
    // count in `seen`, checked after the loop, keeps the test from passing with few pieces
    // compared.
    if (at < 0) continue;
    ++seen;
    EXPECT_GT(at, last) << label(GetParam()) << ": " << n << " should lie above " << lastName;
    // `last` moves on even after a failure, so the next name is compared with its direct
    // predecessor and one misplaced piece does not make the whole rest of the list fail.
    last = at;
    lastName = n;
  }
  EXPECT_GT(seen, 110);
  // The loop proves only the order of the listed names among themselves. This check rules out an
  // unlisted piece lying above the trophy.
  EXPECT_EQ(g.children().back()->name, "trophy");  // the topmost piece
  // Inside the board group.
  const std::vector<std::string> board = {"levelbackDrop", "tiki", "tikiLit", "levelCompletePlaque",
                                          "tickGraphic[1]", "tickGraphic[16]", "roundGraphic[1]", "roundGraphic[16]",
                                          "sensusOverlay1", "sensusOverlay2", "gambitOverlay1", "gambitOverlay2",
                                          "shopGraphic", "shopGraphic2", "shopGraphic3"};
  // Indexes start afresh because they now count the children of the board group, not those of the
  // outer group. Aztec has no overlays, and only Aztec has `tiki`, so names are skipped here as
  // well.
  last = -1;
  for (const std::string& n : board) {
    const int at = layerOf(*l.gui->backDropGroup, n);
    if (at < 0) continue;
    EXPECT_GT(at, last) << label(GetParam()) << ": " << n;
    last = at;
  }
  // The rate plaque's pieces, picture under its text.
  EXPECT_EQ(l.gui->plaqueGroup->children().front()->name, "perSecPlaque");
  EXPECT_EQ(l.gui->plaqueGroup->children().back()->name, "plaqueText");
}

// Every board piece keeps its offset from the pyramid picture's centre (w/2, h/2 - k), and the
// group is then placed as a whole: (s x + dx, s y + dy).
TEST_P(EveryBuild, TheBoardIsPlacedAsOneGroup) {
  // The expected places are worked out in the group's unscaled coordinates and then sent through
  // the group's scale and shift. A piece added to the board needs only its offset from the
  // picture's centre.
  Loaded l(GetParam().d, GetParam().screen);
  const int d = GetParam().d;
  const GuiLayout& lay = l.gui->layout;
  const double w = l.w(), h = l.ht(), k = lay.k, s = lay.boardScale, dx = lay.boardDx, dy = lay.boardDy;
  EXPECT_EQ(k, boardLift(d, w / h));
  // Turns a point of the unscaled board into content coordinates. The scale comes first and the
  // shift is not scaled: with s 0.94 and dx 50, x 700 lands at 0.94 * 700 + 50 = 708.
  auto at = [&](double x, double y) { return eng::Vec2{s * x + dx, s * y + dy}; };
  auto expectAt = [&](const eng::Ref<eng::Image>& p, eng::Vec2 want, const std::string& what) {
    ASSERT_TRUE(p) << what;
    const eng::Vec2 c = p->contentCenter();
    EXPECT_NEAR(c.x, want.x, 1e-6) << label(GetParam()) << ": " << what;
    EXPECT_NEAR(c.y, want.y, 1e-6) << label(GetParam()) << ": " << what;
  };
  expectAt(l.gui->levelbackDrop, at(w / 2, h / 2 - k), "levelbackDrop");
  // This plaque is measured from the middle of the screen, not from the picture's centre, so the
  // lift `k` does not move it. The group's scale and shift still apply.
  expectAt(l.gui->levelCompletePlaque, at(w / 2 - 130, h / 2 - 340), "levelCompletePlaque");
  // Both arrays hold exactly one entry for each level of this pyramid and are read from 1, so the
  // loop below runs up to and including boardLevels(d).
  ASSERT_EQ(l.gui->tickGraphic.size(), boardLevels(d));
  ASSERT_EQ(l.gui->roundGraphic.size(), boardLevels(d));
  for (int i = 1; i <= boardLevels(d); ++i) {
    const BoardSpot m = levelMark(d, i), lb = levelLabel(d, i);
    expectAt(l.gui->tickGraphic[i], at(w / 2 + m.x, h / 2 - k + m.y), "tickGraphic " + std::to_string(i));
    expectAt(l.gui->roundGraphic[i], at(w / 2 + lb.x, h / 2 - k + lb.y), "roundGraphic " + std::to_string(i));
    // Width and height are the piece's own and do not include the group's scale, so they are
    // compared with the label's table unscaled, unlike the centres.
    EXPECT_EQ(l.gui->roundGraphic[i]->width, lb.w);
    EXPECT_EQ(l.gui->roundGraphic[i]->height, lb.h);
  }
  // The tables in this test are indexed by the pyramid's number, 1 to 3, which is why slot 0 is
  // left empty. The alpha differs too: 0.9, 0.7 and 0.5.
  struct Mark {
    const char* picture;
    double w, h, alpha;
  } marks[4] = {{}, {"images/mask.png", 70, 99, 0.9}, {"images/Maat.png", 90, 100, 0.7}, {"images/tick2.png", 87, 100, 0.5}};
  EXPECT_EQ(l.gui->tickGraphic[2]->path(), marks[d].picture);
  EXPECT_EQ(l.gui->tickGraphic[2]->width, marks[d].w);
  EXPECT_EQ(l.gui->tickGraphic[2]->alpha, marks[d].alpha);
  const char* labels[4] = {"", "images/roundGraphic", "images/EroundGraphic", "images/LroundGraphic"};
  // The level number is appended to the pyramid's own prefix, so level 7 in Egypt is
  // images/EroundGraphic7.png.
  EXPECT_EQ(l.gui->roundGraphic[7]->path(), std::string(labels[d]) + "7.png");
  // The overlays lie exactly over their labels.
  if (d != AZTEC) {
    // Row d names the levels under the four overlays, in the order of the array below. In Egypt
    // the two sensus overlays lie on levels 1 and 10 and the two gambit overlays on 6 and 16; in
    // Vegas they lie on 6 and 17, and on 1 and 8.
    const int over[4][4] = {{}, {}, {1, 10, 6, 16}, {6, 17, 1, 8}};
    const eng::Ref<eng::Image> overlays[4] = {l.gui->sensusOverlay1, l.gui->sensusOverlay2, l.gui->gambitOverlay1,
                                              l.gui->gambitOverlay2};
    for (int i = 0; i < 4; ++i) {
      const auto& lbl = l.gui->roundGraphic[over[d][i]];
      ASSERT_TRUE(overlays[i]);
      // No tolerance is needed, since overlay and label share the same place and size in the same
      // group and go through the same transform.
      EXPECT_EQ(overlays[i]->contentCenter().x, lbl->contentCenter().x);
      EXPECT_EQ(overlays[i]->contentCenter().y, lbl->contentCenter().y);
      EXPECT_EQ(overlays[i]->width, lbl->width);
      EXPECT_EQ(overlays[i]->height, lbl->height);
    }
  }
  // The shops on the steps.
  const double shopOffset[4][3][2] = {{},
                                      {{500, 315}, {400, 223}, {310, 121}},
                                      {{630, 360}, {484, 274}, {376, 178}},
                                      {{336, 312}, {311, 225}, {199, 131}}};
  const eng::Ref<eng::Image> shops[3] = {l.gui->shopGraphic, l.gui->shopGraphic2, l.gui->shopGraphic3};
  // Both offsets shrink from the first shop to the third, so each stands higher and nearer the
  // middle than the one before: in Egypt 360, 274 and then 178 below the picture's centre.
  for (int i = 0; i < 3; ++i)
    expectAt(shops[i], at(w / 2 + shopOffset[d][i][0], h / 2 - k + shopOffset[d][i][1]), "shop " + std::to_string(i + 1));
}

// Egypt's board scale and sideways shift change with the aspect between these two screens, while
// the lift of 120 and the downward shift of 100 stay the same.
TEST(GuiBuild, EgyptBoardOnNarrowAndWideScreens) {
  struct Case {
    Screen screen;
    double s, dx;
  } cases[] = {{{1400, 1000}, 0.94, 50}, {{1600, 1000}, 0.86, 100}};  // a about 1.4 and 1.6
  for (const Case& c : cases) {
    Loaded l(EGYPT, c.screen);
    const double w = l.w(), h = l.ht();
    const eng::Vec2 centre = l.gui->levelbackDrop->contentCenter();
    EXPECT_NEAR(centre.x, c.s * w / 2 + c.dx, 1e-6);
    // The lift is taken off before scaling. On a content area 1000 high with scale 0.94 the centre
    // is 0.94 * (500 - 120) + 100 = 457.2.
    EXPECT_NEAR(centre.y, c.s * (h / 2 - 120) + 100, 1e-6);
    EXPECT_EQ(l.gui->layout.k, 120);
  }
}

TEST(GuiBuild, RiverLanesOnAnEightHundredHighScreen) {
  Loaded l(AZTEC, {1777, 1000});
  // The numbers that follow are absolute and hold only for a content height of 800, so any other
  // height stops the test here.
  ASSERT_EQ(l.ht(), 800);
  // Lane 1 is the lowest. The lanes lie 75 apart and evenly about the middle of the screen: 512.5
  // and 287.5 are both 112.5 from 400.
  EXPECT_EQ(l.gui->logPos1, 512.5);
  EXPECT_EQ(l.gui->logPos2, 437.5);
  EXPECT_EQ(l.gui->logPos3, 362.5);
  EXPECT_EQ(l.gui->logPos4, 287.5);
  // One row for each lane. Logs 1 and 3 wait beyond the left edge at -325, logs 2 and 4 beyond the
  // right edge at 1422 + 325 = 1747, and lanes 2 and 4 use the left-facing turtle pictures.
  struct Lane {
    eng::Ref<eng::Image> log;
    const char* picture;
    double x, y;
    eng::Ref<eng::Image> turtle;
    const char* turtlePicture;
  } lanes[] = {
      {l.gui->log1, "images/log1.png", -325, 512.5, l.gui->turtle1[1], "images/turtle1.png"},
      {l.gui->log2, "images/log2.png", 1422 + 325, 437.5, l.gui->turtle2[1], "images/turtleLeft1.png"},
      {l.gui->log3, "images/log3.png", -325, 362.5, l.gui->turtle3[1], "images/turtle1.png"},
      {l.gui->log4, "images/log1.png", 1422 + 325, 287.5, l.gui->turtle4[1], "images/turtleLeft1.png"},
  };
  for (const Lane& lane : lanes) {
    EXPECT_EQ(lane.log->path(), lane.picture);
    EXPECT_EQ(lane.log->x, lane.x);
    EXPECT_EQ(lane.log->y, lane.y);
    EXPECT_EQ(lane.turtle->path(), lane.turtlePicture);
    // Turtles wait at -825 in all four lanes, also in those whose log starts on the right.
    EXPECT_EQ(lane.turtle->x, -825);
    EXPECT_EQ(lane.turtle->y, lane.y);
  }
  // The turtle frames sink: 84 high down to 14.
  EXPECT_EQ(l.gui->turtle3[1]->height, 84);
  EXPECT_EQ(l.gui->turtle3[8]->height, 14);
  EXPECT_EQ(l.gui->turtle3[8]->width, 160);
  EXPECT_EQ(l.gui->splash[3]->width, 99);
  EXPECT_EQ(l.gui->splash[8]->height, 74);
  // There is no second foliage picture: the other piece is the same image turned upside down.
  EXPECT_EQ(l.gui->foliage2->rotation, 180);
  EXPECT_EQ(l.gui->foliage2->path(), "images/foliage.png");
}

// The limit is inclusive: a rate of 80 still gets size 36, and 81 is the first to get 28. The size
// is chosen once, when the group is built.
TEST(GuiBuild, RateTextSizeFollowsTheRateAtBuildAndStays) {
  struct Case {
    long rate;
    double size;
  } cases[] = {{10, 36}, {80, 36}, {81, 28}, {90, 28}};
  for (const Case& c : cases) {
    Loaded l(AZTEC, gui_test::wide, [&](Gamedata& gd) {
      gd.currentlyPlaying = 3;
      gd.perSec[3] = c.rate;
      // Slot 1 gets a misleading rate. In the rows for 10 and 80 it becomes 190 and 120, both over
      // the limit, so reading the wrong slot would give 28 where 36 is expected.
      gd.perSec[1] = 200 - c.rate;  // another slot's rate does not count
    });
    EXPECT_EQ(l.gui->perSecText->size(), c.size) << c.rate;
    // A later rate does not change the size while the group lives.
    Gamedata gd = *Gamedata::load(l.h.app().files());
    // The new rate lies on the other side of 80: 10 becomes 150 and 90 becomes 20. After the save,
    // loadGUI() must still give the old size, which a fresh build would not.
    gd.perSec[3] = c.rate > 80 ? 20 : 150;
    gd.save(l.h.app().files());
    EXPECT_EQ(loadGUI().perSecText->size(), c.size) << c.rate;
  }
}

// With `wsPlay` at 4 the build follows Aztec even though the saved difficulty is Vegas. Code that
// needs the look on screen must therefore go by `buildDifficulty` and not by the saved level.
TEST(GuiBuild, WordSearchFromTheMenuBuildsTheAztecLookOnVegas) {
  Loaded l(VEGAS, gui_test::wide, [](Gamedata& gd) { gd.wsPlay = 4; });
  EXPECT_EQ(l.gui->buildDifficulty, AZTEC);
  EXPECT_EQ(pictureOf(l.gui->backDrop), "images/backdrop1.png");
  EXPECT_EQ(pictureOf(l.gui->levelbackDrop), "images/Pyramid1.png");
  // 16 is Aztec's number of levels. Vegas has more, as its overlays reach level 17.
  EXPECT_EQ(l.gui->roundGraphic.size(), 16);
  EXPECT_TRUE(l.gui->riverBackdrop && l.gui->frog && l.gui->turtle4[8]);
  EXPECT_TRUE(l.gui->monkeyRight && l.gui->grass);
  // The alternatives are joined with "or", so a single Vegas piece left in the build is enough to
  // fail.
  EXPECT_FALSE(l.gui->reel1 || l.gui->reel2 || l.gui->reel3 || l.gui->slotBackground);
  EXPECT_FALSE(l.gui->wallLeft);
}

TEST(GuiBuild, PiecesOnlyOnePyramidHas) {
  // Each flag says whether a pyramid has that set of pieces. Not all sets belong to one pyramid:
  // the wheel's legs and the direction pads are in Aztec and Egypt, the overlays in Egypt and
  // Vegas.
  struct Case {
    int d;
    bool river, monkeys, maze, reels, tiki, legs, pads, overlays;
    const char* shopMark;
  } cases[] = {
      {AZTEC, true, true, false, false, true, true, true, false, "images/roundShop1.png"},
      {EGYPT, false, false, true, false, false, true, true, true, "images/EshopGraphic.png"},
      {VEGAS, false, false, false, true, false, false, false, true, "images/LroundShop.png"},
  };
  for (const Case& c : cases) {
    Loaded l(c.d);
    const GUIGroup& g = *l.gui;
    const char* p = gui_test::pyramidName(c.d);
    EXPECT_EQ(bool(g.riverBackdrop), c.river) << p;
    EXPECT_EQ(bool(g.topBank) && bool(g.bottomBank) && bool(g.splash[1]) && bool(g.log4) && bool(g.turtle2[5]) &&
                  bool(g.frog3) && bool(g.foliage2),
              c.river)
        << p;
    EXPECT_EQ(bool(g.monkeyRight) && bool(g.SmonkeyLeft) && bool(g.grass), c.monkeys) << p;
    EXPECT_EQ(bool(g.monkeyUpRight), c.monkeys) << p;
    EXPECT_EQ(bool(g.pacMarkBackground), c.maze) << p;
    EXPECT_EQ(bool(g.reel1) && bool(g.reel3) && bool(g.slotBackground) && bool(g.wallLeft) && bool(g.wallRight),
              c.reels)
        << p;
    EXPECT_EQ(bool(g.reel2), c.reels) << p;
    EXPECT_EQ(bool(g.tiki), c.tiki) << p;
    // Unlike `tiki`, which only Aztec has, its lit counterpart is built for all three.
    EXPECT_TRUE(g.tikiLit) << p;
    EXPECT_EQ(bool(g.wheelBaseLegs), c.legs) << p;
    EXPECT_EQ(bool(g.LRDirect) && bool(g.UDDirect), c.pads) << p;
    EXPECT_EQ(bool(g.sensusOverlay1) && bool(g.gambitOverlay2), c.overlays) << p;
    EXPECT_EQ(pictureOf(g.shopGraphic), c.shopMark) << p;
    // Built for every pyramid.
    EXPECT_TRUE(g.treasureScroll1 && g.treasureScroll2 && g.rouletteWheel) << p;
    EXPECT_TRUE(g.wheel && g.shop && g.island && g.mapTarget && g.button5 && g.trophy) << p;
  }
}

TEST(GuiBuild, PerPyramidPictures) {
  // The dial pictures do not follow the pyramid's number: Aztec uses multiplier 6 to 10, Egypt 11
  // to 15 and Vegas 1 to 5. Checking the first and the fifth face pins both ends of each run.
  struct Case {
    int d;
    const char *backdrop, *disc, *wait, *door, *spin, *spinLit, *dial1, *dial5, *cashWheel, *wheelBase;
  } cases[] = {
      {AZTEC, "images/backdrop1.png", "images/stoneWheel.png", "images/waitButton.png", "images/shopSign.png",
       "images/Spin2.png", "images/Spin3.png", "images/multiplier6.png", "images/multiplier10.png",
       "images/cashWheel.png", "images/wheelBase1.png"},
      {EGYPT, "images/backdrop2.png", "images/stoneWheel.png", "images/waitButton.png", "images/shopSign.png",
       "images/Spin4.png", "images/Spin5.png", "images/multiplier11.png", "images/multiplier15.png",
       "images/cashWheel.png", "images/wheelBase2.png"},
      {VEGAS, "images/backdrop3.png", "images/vegasWheel.png", "images/waitVegas.png", "images/vegasExit.png",
       "images/Spin6.png", "images/Spin7.png", "images/multiplier1.png", "images/multiplier5.png",
       "images/cashWheel3.png", "images/wheelBase3.png"},
  };
  for (const Case& c : cases) {
    Loaded l(c.d);
    const GUIGroup& g = *l.gui;
    const char* p = gui_test::pyramidName(c.d);
    EXPECT_EQ(pictureOf(g.backDrop), c.backdrop) << p;
    EXPECT_EQ(pictureOf(g.stoneWheel), c.disc) << p;
    EXPECT_EQ(pictureOf(g.stoneWheel2), c.disc) << p;
    EXPECT_EQ(pictureOf(g.waitButton), c.wait) << p;
    EXPECT_EQ(pictureOf(g.shopdoor), c.door) << p;
    EXPECT_EQ(pictureOf(g.spinButton), c.spin) << p;
    EXPECT_EQ(pictureOf(g.spinButton1), c.spinLit) << p;
    EXPECT_EQ(pictureOf(g.multiply[1]), c.dial1) << p;
    EXPECT_EQ(pictureOf(g.multiply[5]), c.dial5) << p;
    EXPECT_EQ(pictureOf(g.cashWheel), c.cashWheel) << p;
    EXPECT_EQ(pictureOf(g.wheelBase), c.wheelBase) << p;
    // These pictures do carry the pyramid's number in their file name, so they can be built from
    // it and need no column in the table.
    const std::string d = std::to_string(c.d);
    EXPECT_EQ(pictureOf(g.button3), "images/answerButton" + d + ".png") << p;
    EXPECT_EQ(pictureOf(g.button2Red), "images/buttonRed" + d + ".png") << p;
    EXPECT_EQ(pictureOf(g.shop), "images/shopGraphic" + d + ".png") << p;
    EXPECT_EQ(pictureOf(g.pointer), "images/pointer" + d + ".png") << p;
    EXPECT_EQ(g.button2Red->alpha, 0.5);
    EXPECT_EQ(g.button2Green->alpha, 0.7);
    // The camel race's badges start at a tenth of their size.
    EXPECT_EQ(g.M3X->xScale, 0.1);
    // The width stays at its full 165 while the scale is 0.1, so the badge is drawn 16.5 wide
    // until something enlarges it.
    EXPECT_EQ(g.M3X->width, 165);
  }
}

// The numbers alternate through the rows: minus in row n is 2n - 1 and plus is 2n, so row 3 has 5
// and 6 and row 4 ends with 8.
TEST(GuiBuild, BetButtonsCarryTheirNumbers) {
  Loaded l(EGYPT);
  const GUIGroup& g = *l.gui;
  EXPECT_EQ(g.valueOf(g.minusButton1.get()), 1);
  EXPECT_EQ(g.valueOf(g.plusButton1.get()), 2);
  EXPECT_EQ(g.valueOf(g.minusButton3.get()), 5);
  EXPECT_EQ(g.valueOf(g.plusButton3.get()), 6);
  EXPECT_EQ(g.valueOf(g.plusButton4.get()), 8);
  // 0 means "no number" and is given for other pieces and for a null pointer. It cannot be
  // mistaken for a bet button, since those start at 1.
  EXPECT_EQ(g.valueOf(g.button1.get()), 0);
  EXPECT_EQ(g.valueOf(nullptr), 0);
}
