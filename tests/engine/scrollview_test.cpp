// The scroll view: taps reach rows inside the box only, drags scroll and tap nothing, momentum
// and spring-back, scrolling to a position, and clipping on screen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/display/shapes.h"
#include "engine/headless/script.h"
#include "engine/scrollview.h"
#include "support/fixture_resources.h"

using namespace eng;
using testing_support::FixtureResources;
using testing_support::Harness;

namespace {

// A box at (100, 100), 400 x 300, over 20 rows of 50 units: the content is 1000 tall.
class ScrollViewTest : public ::testing::Test {
 protected:
  FixtureResources res;
  Harness h{{.resourceDir = res.path()}};
  Ref<ScrollView> sv;
  std::vector<int> tapped;
  int behind = 0;

  void SetUp() override {
    auto back = h.app().stage().rect({.w = 1422, .h = 799, .x = 711, .y = 400, .fill = {0, 0, 0, 1}});
    back->onTap([this](const TouchEvent&) { ++behind; return true; });
    sv = ScrollView::make(h.app().stage(), {.left = 100, .top = 100, .width = 400, .height = 300,
                                            .scrollHeight = 1000, .friction = 0.95, .name = "list"});
    for (int i = 0; i < 20; ++i) {
      auto row = sv->content().rect({.w = 400, .h = 48, .x = 200, .y = 25 + 50.0 * i,
                                     .fill = {1, 0, 0, 1}, .name = "row" + std::to_string(i)});
      row->onTap([this, i](const TouchEvent&) { tapped.push_back(i); return true; });
    }
  }
  // The screen y of a row's centre.
  double rowY(int i) { return 100 + sv->scrollY() + 25 + 50.0 * i; }
};

}  // namespace

TEST_F(ScrollViewTest, TapsReachRowsInsideTheBoxOnly) {
  h.tapAt(300, rowY(2));
  EXPECT_EQ(tapped, std::vector<int>{2});
  ASSERT_GT(rowY(8), 400);
  h.tapAt(300, rowY(8));  // row 8 lies below the box: clipped
  EXPECT_EQ(tapped, std::vector<int>{2}) << "a clipped row takes no touch";
  EXPECT_EQ(behind, 1) << "the touch goes to what lies below instead";
  h.tapAt(300, 90);  // above the box, where nothing of the list shows
  EXPECT_EQ(behind, 2);
  h.tapAt(300, 390);  // the last, partly shown row
  EXPECT_EQ(tapped, (std::vector<int>{2, 5}));
  EXPECT_TRUE(sv->content().isVisible) << "the content is shown again after each touch";
}

TEST_F(ScrollViewTest, DragScrollsTapsNothingAndRunsOnWithFriction) {
  runScript(h.app(), "drag 300 350 300 150 300\n", "/tmp");
  EXPECT_TRUE(tapped.empty()) << "the row under the finger at both ends is not tapped";
  EXPECT_EQ(behind, 0);
  double released = sv->scrollY();
  EXPECT_LT(released, -150);
  EXPECT_TRUE(sv->moving());
  h.advance(200);
  EXPECT_LT(sv->scrollY(), released) << "momentum after the drag";
  h.advance(3000);
  EXPECT_FALSE(sv->moving());
  EXPECT_GE(sv->scrollY(), -700) << "momentum stops at the end of the content";
  double settled = sv->scrollY();

  // Down and back up again: the same row is under the finger at both ends, and still no tap.
  runScript(h.app(), "touch began 300 250\ntouch moved 300 300\ntouch moved 300 250\ntouch ended 300 250\n", "/tmp");
  EXPECT_TRUE(tapped.empty());
  EXPECT_NEAR(sv->scrollY(), settled, 1e-9);

  // A row that handles its own touches hands a drag to the view.
  auto own = sv->content().findAs<Rect>("row10");
  own->onTouch([this](const TouchEvent& e) {
    if (e.phase == Phase::moved && std::abs(e.y - e.yStart) > 5) sv->takeFocus(e);
    return true;
  });
  double y = rowY(10);
  ASSERT_GT(y, 100);
  ASSERT_LT(y, 400);
  runScript(h.app(), "drag 300 " + std::to_string(y) + " 300 " + std::to_string(y + 60) + " 300\n", "/tmp");
  EXPECT_GT(sv->scrollY(), settled + 30);
  EXPECT_TRUE(tapped.empty());
}

TEST_F(ScrollViewTest, PullPastAnEndSpringsBackAndScrollToGoesWhereAsked) {
  runScript(h.app(), "touch began 300 150\ntouch moved 300 200\ntouch moved 300 350\n", "/tmp");
  EXPECT_GT(sv->scrollY(), 0) << "the content follows past its start";
  EXPECT_LT(sv->scrollY(), 200) << "at half pace";
  runScript(h.app(), "touch ended 300 350\nwait 500\n", "/tmp");
  EXPECT_EQ(sv->scrollY(), 0);

  sv->scrollTo(-500);
  EXPECT_EQ(sv->scrollY(), -500);
  h.tapAt(300, 125);
  EXPECT_EQ(tapped, std::vector<int>{10}) << "touches follow the scrolled content";
  sv->scrollTo(-200, 400);
  h.advance(200);
  EXPECT_GT(sv->scrollY(), -500);
  EXPECT_LT(sv->scrollY(), -200);
  h.advance(300);
  EXPECT_EQ(sv->scrollY(), -200);
  sv->scrollTo(-750);
  EXPECT_EQ(sv->scrollY(), -750) << "a position beyond the scroll height is taken as given";
  sv->setScrollHeight(2000);
  runScript(h.app(), "drag 300 350 300 100 200\nwait 3000\n", "/tmp");
  EXPECT_LT(sv->scrollY(), -750) << "a taller scroll height lets a drag go further";
}

TEST_F(ScrollViewTest, ContentOutsideTheBoxIsNotDrawn) {
  auto file = h.shot("scrollview-clip");
  SDL_Surface* raw = IMG_Load(file.c_str());
  ASSERT_TRUE(raw);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  auto red = [&](int x, int y) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b, &a);
    return r > 200 && g < 50;
  };
  EXPECT_TRUE(red(300, 120)) << "a row inside the box";
  EXPECT_TRUE(red(300, 395));
  EXPECT_FALSE(red(300, 405)) << "rows below the box are clipped";
  EXPECT_FALSE(red(300, 700));
  EXPECT_FALSE(red(90, 200)) << "nothing left of the box";
  SDL_FreeSurface(s);
  SDL_FreeSurface(raw);
}
