// Pictures decoding off the frame: a drawing that needs a lot of new pictures is held a few
// frames while workers decode them, a small one is drawn at once, and a screenshot never waits
// for a later frame.
#include <gtest/gtest.h>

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
