// Pictures decoding off the frame: a drawing that needs a lot of new pictures is held a few
// frames while workers decode them, a small one is drawn at once, and a screenshot never waits
// for a later frame.
#include <gtest/gtest.h>

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/app.h"
#include "engine/display/image.h"
#include "support/harness.h"

using namespace eng;
using testing_support::TempDir;

namespace {

class PictureLoading : public ::testing::Test {
 protected:
  TempDir docs;
  std::unique_ptr<App> app;
  void SetUp() override {
    AppOptions o;
    o.headless = true;
    o.drawFrames = true;
    o.resourceDir = PALVIRON_RES_DIR;
    o.documentsDir = docs.path();
    o.screenWidth = 1422;
    o.screenHeight = 800;
    app = std::make_unique<App>(o);
    app->step();  // the first, empty drawing
  }
};

// The colour at the middle of a screenshot.
uint32_t middlePixel(const std::filesystem::path& file) {
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) return 0;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  uint32_t px = static_cast<uint32_t*>(rgba->pixels)[(rgba->h / 2) * (rgba->pitch / 4) + rgba->w / 2];
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  return px;
}

// A scene whose first drawing needs three full-screen backdrops decoded, so that it is held.
class Backdrops : public Scene {
 public:
  void create() override {
    for (const char* p : {"images/backdrop1.png", "images/backdrop2.png", "images/backdrop3.png"})
      view().image(p, {.w = 1422, .h = 800, .x = 711, .y = 400});
  }
};
ENG_REGISTER_SCENE("backdropsTest", Backdrops);

// A scene of one small picture: nothing to wait for.
class OnePicture : public Scene {
 public:
  void create() override { view().image("images/1X.png", {.x = 100, .y = 100}); }
};
ENG_REGISTER_SCENE("onePictureTest", OnePicture);

}  // namespace

TEST_F(PictureLoading, ManyNewPicturesHoldTheDrawingAFewFramesAndFewDoNot) {
  const long before = app->drawings();
  // A small picture (well under a megabyte decoded) is drawn in its own frame.
  app->stage().image("images/1X.png", {.x = 100, .y = 100});
  app->step();
  EXPECT_EQ(app->drawings(), before + 1);
  // Three full-screen backdrops: the frame runs, the drawing waits for the workers.
  for (const char* p : {"images/backdrop1.png", "images/backdrop2.png", "images/backdrop3.png"})
    app->stage().image(p, {.w = 1422, .h = 800, .x = 711, .y = 400});
  const long frame = app->frameNumber();
  app->step();
  EXPECT_EQ(app->drawings(), before + 1) << "held while decoding";
  int frames = 1;
  while (app->drawings() == before + 1 && frames < 20) {
    app->step();
    ++frames;
  }
  EXPECT_EQ(app->drawings(), before + 2);
  EXPECT_LE(frames, 11) << "held a few frames at most, then drawn whatever it takes";
  EXPECT_EQ(app->frameNumber(), frame + frames) << "the frames themselves ran on";
}

TEST_F(PictureLoading, AScreenshotShowsPicturesStillDecoding) {
  TempDir shots;
  app->stage().rect({.w = 1422, .h = 800, .x = 711, .y = 400, .fill = {0, 0, 0, 1}});
  app->step();
  const uint32_t empty = middlePixel([&] {
    auto f = shots.path() / "empty.png";
    app->screenshot(f);
    return f;
  }());
  for (const char* p : {"images/backdrop1.png", "images/backdrop2.png", "images/logoScreen.png"})
    app->stage().image(p, {.w = 1422, .h = 800, .x = 711, .y = 400});
  app->step();  // held
  auto f = shots.path() / "full.png";
  ASSERT_TRUE(app->screenshot(f));
  EXPECT_NE(middlePixel(f), empty) << "the topmost backdrop is drawn in the screenshot";
}

// A picture's natural size is read from its file's header, never by decoding it on the game's
// thread: every shipped JPEG's header size, and a sample of the PNGs', is the size it decodes to.
TEST_F(PictureLoading, NaturalSizesFromTheHeaderMatchTheDecodedPictures) {
  int checked = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(std::filesystem::path(PALVIRON_RES_DIR) / "images")) {
    const auto ext = e.path().extension();
    if (ext != ".png" && ext != ".jpg") continue;
    const std::string rel = std::filesystem::relative(e.path(), PALVIRON_RES_DIR).string();
    // Every JPEG, and a sample of the pictures in PNG (their header is fixed by the format).
    if (ext == ".png" && checked % 20 != 0) {
      ++checked;
      continue;
    }
    SDL_Surface* s = IMG_Load(e.path().c_str());
    ASSERT_NE(s, nullptr) << rel;
    int w = 0, h = 0;
    EXPECT_TRUE(pictureHeaderSize(e.path().string(), w, h)) << rel;
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(s->w, s->h)) << rel;
    EXPECT_EQ(app->pictureSize(rel), std::make_pair(s->w, s->h)) << rel;
    SDL_FreeSurface(s);
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

// A scene's entry runs from its change to its first drawing: the frames held while its pictures
// decode and the first drawing count in the entry figure (with the scene's name), not in the
// steady play after it; a frame after the first drawing counts there.
TEST_F(PictureLoading, TheEntryFigureHoldsTheChangeTheHeldFramesAndTheFirstDrawing) {
  app->stats() = {};
  app->gotoScene("backdropsTest");
  const long before = app->drawings();
  const size_t first = app->stats().frameMs.size();
  for (int i = 0; i < 20 && app->drawings() == before; ++i) app->step();
  ASSERT_EQ(app->drawings(), before + 1);
  const auto& st = app->stats();
  const double longest = *std::max_element(st.frameMs.begin() + long(first), st.frameMs.end());
  EXPECT_EQ(st.longestEntryMs, longest);
  EXPECT_EQ(st.longestEntryScene, "backdropsTest");
  EXPECT_EQ(st.longestSteadyMs, 0) << "no frame after the first drawing yet";
  app->step();
  EXPECT_GT(st.longestSteadyMs, 0);
  EXPECT_EQ(st.longestEntryMs, longest) << "a steady frame is not part of the entry";
}

// Without drawing, an entry is its change frame alone.
TEST(SceneEntry, UndrawnFramesEndTheEntryAtItsChange) {
  TempDir docs;
  AppOptions o;
  o.headless = true;
  o.resourceDir = PALVIRON_RES_DIR;
  o.documentsDir = docs.path();
  App app(o);
  app.gotoScene("backdropsTest");
  app.step();
  EXPECT_EQ(app.stats().longestEntryScene, "backdropsTest");
  EXPECT_EQ(app.stats().longestEntryMs, app.stats().frameMs.back());
  app.stats().longestEntryMs = 0;
  app.step();
  EXPECT_EQ(app.stats().longestEntryMs, 0) << "the next frame is not part of it";
}

// The frame that changes scene does the change and no drawing; the next frame draws the new
// scene, whose pictures began decoding in the frame before. A screenshot in the change frame
// draws at once.
TEST_F(PictureLoading, TheChangeFrameLeavesTheFirstDrawingToTheNext) {
  const long before = app->drawings();
  app->gotoScene("onePictureTest");
  app->step();
  EXPECT_EQ(app->drawings(), before) << "the change frame drew";
  app->step();
  EXPECT_EQ(app->drawings(), before + 1);
  app->gotoScene("backdropsTest");
  app->step();
  TempDir shots;
  ASSERT_TRUE(app->screenshot(shots.path() / "change.png"));
  EXPECT_EQ(app->drawings(), before + 2);
}
