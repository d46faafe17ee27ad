// The content area, letter-boxing, screenshots and scripts.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/display/shapes.h"
#include "engine/headless/script.h"
#include "support/fixture_resources.h"

using namespace eng;
using testing_support::FixtureResources;
using testing_support::Harness;
using testing_support::TempDir;

TEST(ContentArea, HeightFollowsTheAspectAndTheBoxFitsTheWindow) {
  struct Case { int w, h, contentH; double scale; };
  const Case cases[] = {
      {1920, 1080, 799, 1920 / 1422.0},   // 16:9
      {1024, 768, 1066, 1024 / 1422.0},   // 4:3
      {2520, 1080, 609, 2520 / 1422.0},   // 21:9
      {1080, 1920, 799, 1920 / 1422.0},   // held upright: the long side is the width
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    int ch = contentHeightFor(c.w, c.h);
    EXPECT_EQ(ch, c.contentH);
    int ww = std::max(c.w, c.h), wh = std::min(c.w, c.h);
    auto lb = letterBox(1422, ch, ww, wh);
    EXPECT_NEAR(lb.scale, c.scale, 1e-9);
    EXPECT_NEAR(lb.offsetX, 0, 1e-9);
    EXPECT_GE(lb.offsetY, 0);
    EXPECT_LT(lb.offsetY, lb.scale);  // only the rounding of the height is left over
  }
  // A window resized to another shape keeps the content area whole and centred.
  auto wide = letterBox(1422, 799, 3000, 800);
  EXPECT_NEAR(wide.scale, 800 / 799.0, 1e-9);
  EXPECT_NEAR(wide.offsetX, (3000 - 1422 * wide.scale) / 2, 1e-9);
  auto tall = letterBox(1422, 799, 1422, 2000);
  EXPECT_NEAR(tall.scale, 1, 1e-9);
  EXPECT_NEAR(tall.offsetY, (2000 - 799) / 2.0, 1e-9);
}

namespace {
// Counts pixels of a screenshot that are not the backdrop's colour.
struct ShotStats {
  int w = 0, h = 0, colours = 0;
  long nonBackdrop = 0;
};
ShotStats readShot(const std::filesystem::path& p) {
  ShotStats st;
  SDL_Surface* s = IMG_Load(p.c_str());
  if (!s) return st;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  st.w = rgba->w;
  st.h = rgba->h;
  std::set<uint32_t> seen;
  auto* px = static_cast<uint32_t*>(rgba->pixels);
  uint32_t backdrop = px[0];
  for (int i = 0; i < rgba->w * rgba->h; ++i) {
    seen.insert(px[i]);
    if (px[i] != backdrop) ++st.nonBackdrop;
  }
  st.colours = int(seen.size());
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  return st;
}
}  // namespace

TEST(Screenshot, DemoSceneIsARealPicture) {
  FixtureResources res;
  TempDir out;
  Harness h({.resourceDir = res.path()});
  h.enter("demo");
  h.advance(500);
  auto file = h.shot("engine-demo");
  auto st = readShot(file);
  EXPECT_EQ(st.w, 1422);
  EXPECT_EQ(st.h, 799);
  EXPECT_GT(st.colours, 50) << "anti-aliased text and pictures give many colours";
  EXPECT_GT(st.nonBackdrop, 50000);
}

TEST(Script, PlaysCommandsAndReportsTheFailingLine) {
  FixtureResources res;
  TempDir out;
  Harness h({.resourceDir = res.path()});
  h.enter("demo");
  auto ok = runScript(h.app(), "expect scene demo\ntap button\nwait 100\nexpect visible title\nshot a.png\n", out.path());
  EXPECT_TRUE(ok.ok) << ok.message;
  EXPECT_TRUE(std::filesystem::exists(out.path() / "a.png"));
  EXPECT_EQ(h.countAudio("play", "sounds/click.wav"), 1u);
  auto bad = runScript(h.app(), "wait 10\n# a comment\nexpect scene menu\n", out.path());
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.line, 3);
  auto unknown = runScript(h.app(), "fly away\n", out.path());
  EXPECT_FALSE(unknown.ok);
}

namespace {

// Three taps on its button hand over to "demo2", which offers no move; a loss is a tap on a
// button that is never shown.
int threeTaps = 0;
class ThreeTaps : public eng::Scene {
 public:
  void show() override {
    threeTaps = 0;
    view().rect({.w = 200, .h = 80, .x = 300, .y = 300, .name = "button"})->onTap([this](const TouchEvent&) {
      if (++threeTaps == 3) app().scenes().gotoScene("demo2");
      return true;
    });
    view().rect({.w = 200, .h = 80, .x = 700, .y = 300, .visible = false, .name = "hiddenButton"});
  }
  std::vector<std::string> playMoves(bool win) override {
    if (threeTaps >= 3) return {};
    return {win ? "button" : "hiddenButton"};
  }
};
ENG_REGISTER_SCENE("threeTaps", ThreeTaps);

// A box that must be dragged onto the target's place; the move is offered as a drag.
double draggedTo = 0;
class DragBox : public eng::Scene {
 public:
  void show() override {
    draggedTo = 0;
    auto box = view().rect({.w = 60, .h = 60, .x = 100, .y = 100, .name = "box"});
    box->onTouch([this, box](const TouchEvent& e) {
      if (e.phase == Phase::began) app().input().setFocus(box);
      box->x = e.x;
      box->y = e.y;
      if (e.phase == Phase::ended) {
        draggedTo = e.x;
        app().input().setFocus({});
        if (e.x > 590 && e.x < 610) app().scenes().gotoScene("demo2");
      }
      return true;
    });
  }
  std::vector<std::string> playMoves(bool win) override { return {win ? "drag box 600 300" : "drag nothing 1 1"}; }
};
ENG_REGISTER_SCENE("dragBox", DragBox);

}  // namespace

TEST(Script, PlaysTheScenesOwnMoves) {
  FixtureResources res;
  TempDir out;
  Harness h({.resourceDir = res.path()});
  h.enter("threeTaps");
  auto two = runScript(h.app(), "play win 2\n", out.path());
  EXPECT_TRUE(two.ok) << two.message;
  EXPECT_EQ(threeTaps, 2);
  EXPECT_EQ(h.app().scenes().currentName(), "threeTaps");
  auto rest = runScript(h.app(), "play win\nexpect scene demo2\n", out.path());
  EXPECT_TRUE(rest.ok) << rest.message;
  EXPECT_EQ(threeTaps, 3);

  // A scene that stops offering moves before the goal is reached fails the line, after three
  // minutes of its clock.
  h.enter("threeTaps");
  const double before = h.app().now();
  auto stuck = runScript(h.app(), "wait 10\nplay win until demo\n", out.path());
  EXPECT_FALSE(stuck.ok);
  EXPECT_EQ(stuck.line, 2);
  EXPECT_NE(stuck.message.find("demo2 offered no move"), std::string::npos) << stuck.message;
  EXPECT_GE(h.app().now() - before, 180000);

  h.enter("threeTaps");
  auto hidden = runScript(h.app(), "play lose\n", out.path());
  EXPECT_FALSE(hidden.ok);
  EXPECT_NE(hidden.message.find("hiddenButton"), std::string::npos) << hidden.message;
  for (const char* bad : {"play\n", "play draw\n", "play win some\n", "play win until\n"})
    EXPECT_FALSE(runScript(h.app(), bad, out.path()).ok) << bad;

  // A drag move carries the object to its point; a drag of something not shown fails the line.
  h.enter("dragBox");
  auto drag = runScript(h.app(), "play win\nexpect scene demo2\n", out.path());
  EXPECT_TRUE(drag.ok) << drag.message;
  EXPECT_DOUBLE_EQ(draggedTo, 600);
  h.enter("dragBox");
  EXPECT_FALSE(runScript(h.app(), "play lose\n", out.path()).ok);
}

TEST(Monkey, RandomInputNeverBreaksTheDemo) {
  FixtureResources res;
  Harness h({.resourceDir = res.path()});
  h.enter("demo");
  runMonkey(h.app(), 300, 7);
  EXPECT_EQ(h.scene(), "demo");
}
