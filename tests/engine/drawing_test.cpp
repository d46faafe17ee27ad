// Drawing by pixels: what the renderer shows is compared with the same pictures drawn straight
// through SDL's software renderer the plain way, every picture blended. Pictures with transparent
// pixels must come out the same to the pixel; opaque ones (now copied without blending) may differ
// by one step of rounding at most. Then the same holds once drawings only redraw what changed,
// and when a full-screen opaque picture hides what is under it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/app.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/sdl/renderer.h"
#include "support/harness.h"

using namespace eng;
using testing_support::TempDir;

namespace {

constexpr int kW = 1422, kH = 800;

// A picture made here: `opaque` has every pixel fully opaque in a pattern of colours; the other
// runs from fully transparent to fully opaque across, with a half-transparent band.
void writePicture(const std::filesystem::path& file, int w, int h, bool opaque) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Uint8 a = opaque ? 255 : Uint8(y < h / 3 ? 128 : std::min(255, x * 256 / w));
      Uint8 r = Uint8((x * 7 + y * 3) % 256), g = Uint8((x * 2 + 90) % 256), b = Uint8((y * 5 + 17) % 256);
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, r, g, b, a);
    }
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

struct Shot {
  std::vector<Uint32> px;
  Uint8 channel(int x, int y, int k) const { return Uint8(px[size_t(y) * kW + size_t(x)] >> (8 * k)); }
};

Shot read(const std::filesystem::path& file) {
  SDL_Surface* s = IMG_Load(file.c_str());
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  Shot shot;
  for (int y = 0; y < c->h; ++y)
    for (int x = 0; x < c->w; ++x) shot.px.push_back(static_cast<Uint32*>(c->pixels)[y * (c->pitch / 4) + x]);
  SDL_FreeSurface(c);
  SDL_FreeSurface(s);
  return shot;
}

struct Placed {
  const char* path;
  int x, y;  // top-left corner, content pixels
};

// The pictures drawn in order onto a black screen by a plain software renderer, each blended.
Shot reference(const std::filesystem::path& res, const std::vector<Placed>& pictures) {
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(screen);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (const auto& p : pictures) {
    SDL_Surface* s = IMG_Load((res / p.path).c_str());
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, c);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_Rect d{p.x, p.y, c->w, c->h};
    SDL_RenderCopy(r, t, nullptr, &d);
    SDL_DestroyTexture(t);
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
  }
  SDL_RenderFlush(r);
  Shot shot;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) shot.px.push_back(static_cast<Uint32*>(screen->pixels)[y * (screen->pitch / 4) + x]);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(screen);
  return shot;
}

// The largest difference in any channel over a box of the screen.
int largestDifference(const Shot& a, const Shot& b, SDL_Rect box = {0, 0, kW, kH}) {
  int most = 0;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x)
      for (int k = 0; k < 4; ++k) most = std::max(most, std::abs(int(a.channel(x, y, k)) - int(b.channel(x, y, k))));
  return most;
}

class Drawing : public ::testing::Test {
 protected:
  TempDir res, docs, shots;
  std::unique_ptr<App> app;
  void SetUp() override {
    std::filesystem::create_directories(res.path() / "images");
    writePicture(res.path() / "images/opaque.png", 300, 200, true);
    writePicture(res.path() / "images/clear.png", 300, 200, false);
    writePicture(res.path() / "images/backdrop.png", kW, kH, true);
    AppOptions o;
    o.headless = true;
    o.resourceDir = res.path();
    o.documentsDir = docs.path();
    o.screenWidth = kW;
    o.screenHeight = kH;
    app = std::make_unique<App>(o);
  }
  Ref<Image> place(const Placed& p) {
    return app->stage().image(p.path, {.x = double(p.x), .y = double(p.y), .anchorX = 0, .anchorY = 0});
  }
  Shot shot(const char* name) {
    app->screenshot(shots.path() / name);
    return read(shots.path() / name);
  }
};

}  // namespace

TEST_F(Drawing, TransparentPicturesBlendAsBeforeAndOpaqueOnesAreCopiedAlike) {
  const std::vector<Placed> scene = {{"images/opaque.png", 100, 100},  // on black
                                     {"images/clear.png", 250, 180},   // half over the opaque one
                                     {"images/clear.png", 800, 400}};  // on black alone
  for (const auto& p : scene) place(p);
  Shot got = shot("plain.png");
  Shot want = reference(res.path(), scene);
  EXPECT_TRUE(app->renderer().pictureOpaque("images/opaque.png"));
  EXPECT_FALSE(app->renderer().pictureOpaque("images/clear.png"));
  EXPECT_LE(largestDifference(got, want), 1) << "opaque pictures differ by rounding at most";
  EXPECT_EQ(largestDifference(got, want, {800, 400, 300, 200}), 0) << "a transparent picture blends exactly as before";
  // Still blended: in the half-transparent band over the opaque picture, both show.
  const int x = 300, y = 200;
  Shot under = reference(res.path(), {scene[0]});
  Shot alone = reference(res.path(), {scene[1]});
  bool mixed = false;
  for (int k = 0; k < 3; ++k) mixed |= got.channel(x, y, k) != under.channel(x, y, k) && got.channel(x, y, k) != alone.channel(x, y, k);
  EXPECT_TRUE(mixed) << "the band is a mix of both pictures, not either alone";
}

TEST_F(Drawing, RedrawingOnlyWhatChangedShowsWhatAWholeDrawingShows) {
  std::vector<Placed> scene = {{"images/opaque.png", 100, 100}, {"images/clear.png", 250, 180},
                               {"images/opaque.png", 600, 300}, {"images/clear.png", 900, 500}};
  std::vector<Ref<Image>> shown;
  for (const auto& p : scene) shown.push_back(place(p));
  // A table of moves, each drawn over the one before; the screen must always match a drawing
  // made from nothing.
  struct Move {
    size_t which;
    int x, y;
  } moves[] = {{1, 260, 190}, {1, 260, 190}, {3, 120, 150}, {0, 1300, 700}, {2, 580, 290}};
  for (const auto& m : moves) {
    scene[m.which].x = m.x;
    scene[m.which].y = m.y;
    shown[m.which]->x = m.x;
    shown[m.which]->y = m.y;
    app->draw();
    Shot got = shot("moved.png");
    EXPECT_LE(largestDifference(got, reference(res.path(), scene)), 1) << "after moving picture " << m.which;
    EXPECT_LT(app->renderer().lastDrawing().pixels, long(kW) * kH) << "only the changed boxes are redrawn";
  }
}

TEST_F(Drawing, WhatAnOpaqueBackdropHidesIsLeftOutAndTheScreenIsTheSame) {
  const std::vector<Placed> scene = {{"images/clear.png", 300, 300},
                                     {"images/opaque.png", 500, 100},
                                     {"images/backdrop.png", 0, 0},
                                     {"images/clear.png", 700, 500}};
  for (const auto& p : scene) place(p);
  Shot got = shot("covered.png");
  EXPECT_EQ(app->renderer().lastDrawing().covered, 2) << "the two pictures under the backdrop";
  EXPECT_LE(largestDifference(got, reference(res.path(), scene)), 1);
}
