// The layout check over a built display tree: texts off the screen, out of their box, off their
// plaque or hidden under a piece, and controls covered by another piece are found and named; a tidy tree passes;
// the excuse list lets through only what it names, and the script command fails on its line.
#include <gtest/gtest.h>

#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/display/tidy.h"
#include "engine/fonts.h"
#include "engine/headless/script.h"
#include "support/fixture_resources.h"

using namespace eng;
using testing_support::FixtureResources;
using testing_support::Harness;

class TidyTest : public ::testing::Test {
 protected:
  FixtureResources res;
  Harness h{{.resourceDir = res.path()}};
  Group& stage() { return h.app().stage(); }
  PictureAlpha pictures{[this](const std::string& name) { return (res.path() / name).string(); }};
  std::vector<TidyFinding> findings() {
    return tidyFindings(stage(), h.app().contentWidth(), h.app().contentHeight(), h.app().fonts(), pictures);
  }
  // A panel with a title on a plaque, a wrapped line in its box, and a button under its label.
  Ref<Group> tidyPanel() {
    auto panel = stage().group({.x = 400, .y = 300, .name = "panel"});
    panel->rect({.w = 600, .h = 400, .name = "plaque"});
    panel->text({.text = "A TITLE", .y = -150, .size = 40, .name = "title"});
    panel->text({.text = "SOME WORDS THAT WRAP IN THEIR BOX", .y = -40, .w = 400, .h = 120, .size = 30, .name = "body"});
    auto button = panel->group({.y = 120, .name = "okButton"});
    button->roundedRect({.w = 200, .h = 60, .radius = 10});
    button->text({.text = "OK", .size = 30});
    button->onTap([](const TouchEvent&) { return true; });
    return panel;
  }
};

TEST_F(TidyTest, ATidyTreePasses) {
  tidyPanel();
  // Near-transparent and hidden texts are not seen, and a page parked wholly off the screen
  // (waiting to slide in) is not cut by its edge: none of them is held to the screen.
  stage().text({.text = "OFF THE SCREEN", .x = 100, .y = -10, .alpha = 0.01});
  stage().text({.text = "OFF THE SCREEN", .x = 100, .y = -10, .visible = false});
  auto parked = stage().group({.x = 1422, .name = "parkedPage"});
  parked->text({.text = "WAITING", .x = 300, .y = 200, .size = 40});
  auto parkedButton = parked->rect({.w = 100, .h = 50, .x = 300, .y = 300});
  parkedButton->onTap([](const TouchEvent&) { return true; });
  // A touch zone over a text hides nothing, nor does a faint shine; neither is a text's plaque.
  stage().text({.text = "UNDER A ZONE", .x = 1200, .y = 600, .size = 30});
  stage().rect({.w = 300, .h = 60, .x = 1200, .y = 600, .alpha = 0.3, .name = "shine"});
  auto zone = stage().rect({.w = 100, .h = 100, .x = 1200, .y = 600, .alpha = 0.01, .name = "zone"});
  zone->onTap([](const TouchEvent&) { return true; });
  auto found = findings();
  for (auto& f : found) ADD_FAILURE() << f.kind << ": " << f.describe();
}

TEST_F(TidyTest, NamesEachKindOfFinding) {
  struct Case {
    const char* what;
    std::function<void(Group&)> build;
    const char* kind;
    const char* object;
    const char* by;
  };
  const std::vector<Case> cases = {
      {"a text past the right edge", [](Group& g) { g.text({.text = "RUNS OFF", .x = 1400, .y = 100, .size = 40, .name = "edge"}); },
       "screen", "edge", ""},
      {"a text cut by the bottom", [](Group& g) { g.text({.text = "LOW", .x = 700, .y = 795, .size = 40}); }, "screen", "\"LOW\"", ""},
      {"a word wider than its wrap width",
       [](Group& g) { g.text({.text = "UNBREAKABLEWORD", .x = 1000, .y = 400, .w = 100, .size = 40, .name = "wide"}); }, "box",
       "wide", ""},
      {"lines taller than the fixed height",
       [](Group& g) {
         g.text({.text = "ONE TWO THREE FOUR FIVE", .x = 1000, .y = 400, .w = 120, .h = 40, .size = 40, .name = "tall"});
       },
       "box", "tall", ""},
      {"a label wider than its plaque",
       [](Group& g) {
         auto tag = g.group({.x = 300, .y = 300, .name = "tag"});
         tag->image("images/red.png", {.w = 80, .h = 40});
         tag->text({.text = "A LONG LABEL", .size = 30, .name = "tagText"});
       },
       "plaque", "tagText", "images/red.png"},
      {"a label under a picture drawn after it",
       [](Group& g) {
         g.text({.text = "BEHIND", .x = 1000, .y = 600, .size = 40, .name = "behind"});
         g.image("images/blue.png", {.w = 60, .h = 60, .x = 1000, .y = 600});
       },
       "hidden", "behind", "images/blue.png"},
      {"a button under another piece that takes touches",
       [](Group& g) {
         auto b = g.rect({.w = 200, .h = 80, .x = 700, .y = 400, .name = "play"});
         b->onTap([](const TouchEvent&) { return true; });
         auto over = g.rect({.w = 300, .h = 300, .x = 760, .y = 420, .alpha = 0.5, .name = "panelOver"});
         over->onTouch([](const TouchEvent&) { return true; });
       },
       "covered", "play", "panelOver"},
      {"a control cut by the edge, its centre off the screen",
       [](Group& g) {
         auto b = g.circle({.x = 1440, .y = 400, .radius = 40, .name = "gone"});
         b->onTap([](const TouchEvent&) { return true; });
       },
       "screen", "gone", ""},
  };
  for (const auto& c : cases) {
    stage().removeAll();
    tidyPanel();
    c.build(stage());
    auto found = findings();
    ASSERT_EQ(found.size(), 1u) << c.what << (found.empty() ? "" : ": " + found[0].describe());
    EXPECT_EQ(found[0].kind, c.kind) << c.what;
    EXPECT_EQ(found[0].object, c.object) << c.what;
    EXPECT_EQ(found[0].by, c.by) << c.what;
    EXPECT_FALSE(found[0].where.empty()) << c.what;
  }
}

TEST_F(TidyTest, TheInkIsWhatIsDrawnNotTheLineSkip) {
  // Capitals leave blank rows below them in their line: a box may end where the ink ends, short
  // of the line skip, and the ink may touch the screen's top; three units more and each is a finding.
  const Fonts::Ink& ink = h.app().fonts().ink("Helsinki", 40, "CAPITALS");
  ASSERT_TRUE(ink.any);
  auto t = stage().text({.text = "CAPITALS", .x = 700, .y = -double(ink.y0), .h = double(ink.y1), .size = 40, .anchorY = 0});
  ASSERT_GT(t->lineHeight(), ink.y1 + 2) << "the font leaves room below its capitals";
  EXPECT_TRUE(findings().empty()) << findings()[0].describe();
  t->y = -double(ink.y0) - 3;
  auto found = findings();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].kind, "screen");
  t->y = 100;
  auto tight = stage().text({.text = "CAPITALS", .x = 700, .y = 300, .h = double(ink.y1 - 3), .size = 40, .anchorY = 0});
  found = findings();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].kind, "box");
}

TEST_F(TidyTest, ExcusesLetThroughOnlyWhatTheyName) {
  tidyPanel();
  stage().text({.text = "SLIDES IN", .x = 0, .y = 100, .size = 40, .name = "banner"});
  auto b = stage().rect({.w = 200, .h = 80, .x = 700, .y = 600, .name = "play"});
  b->onTap([](const TouchEvent&) { return true; });
  auto dim = stage().rect({.w = 1422, .h = 800, .x = 711, .y = 400, .alpha = 0.5, .name = "dim"});
  dim->onTouch([](const TouchEvent&) { return true; });
  std::vector<TidyExcuse> ex;
  std::string err;
  ASSERT_TRUE(parseTidyExcuses("# scene kind object [by piece] : reason\n"
                               "demo* screen banner : slides in from the left\n"
                               "* covered * by dim : the dim screen holds the touches while a dialog is up\n",
                               ex, err))
      << err;
  auto found = findings();
  EXPECT_GE(found.size(), 3u);  // the banner, and the play button and the panel's button under the dim
  for (auto& f : found) EXPECT_TRUE(tidyExcused(f, "demo", ex)) << f.describe();
  for (auto& f : found) {
    if (f.kind == "screen") {
      EXPECT_FALSE(tidyExcused(f, "menu", ex)) << "an excuse holds for its scene only";
    }
  }

  for (const char* bad : {"menu screen banner\n", "menu screen banner :\n", "menu overlaps banner : why\n",
                          "menu screen banner over x : why\n"}) {
    std::vector<TidyExcuse> none;
    EXPECT_FALSE(parseTidyExcuses(bad, none, err)) << bad;
  }
}

TEST_F(TidyTest, TheScriptCommandFailsOnItsLine) {
  tidyPanel();
  EXPECT_TRUE(runScript(h.app(), "wait 10\nexpect tidy\n", h.docs()).ok);
  stage().text({.text = "OUT", .x = 700, .y = 5, .size = 40, .name = "out"});
  auto r = runScript(h.app(), "wait 10\n\nexpect tidy\n", h.docs());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.line, 3);
  EXPECT_NE(r.message.find("out leaves the screen"), std::string::npos) << r.message;
  ScriptOptions o{.shotDir = h.docs(), .tidyAtShots = true};
  auto atShot = runScriptWith(h.app(), "wait 10\nshot a.png\n", o);
  EXPECT_FALSE(atShot.ok);
  EXPECT_EQ(atShot.line, 2);
  o.tidyAtShots = false;
  EXPECT_TRUE(runScriptWith(h.app(), "wait 10\nshot a.png\n", o).ok) << "without the switch a shot checks nothing";
}
