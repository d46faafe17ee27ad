// Stretched copies on the software renderer are made by the renderer itself for the part the clip
// shows, and faded or tinted copies are blended by it onto the screen. They must give exactly
// SDL's own pixels: each case below is drawn once by the renderer and once by a plain SDL software
// renderer (the whole stretch made and blended by SDL, as before), over a backdrop, and compared
// to the pixel; then redrawn in a small box only, which must change nothing. The blends alone are
// compared with SDL's blitter over every alpha, for a table of modulations and of formats.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/sdl/blend.h"
#include "engine/sdl/renderer.h"
#include "support/harness.h"

using namespace eng;
using testing_support::TempDir;

namespace {

constexpr int kW = 320, kH = 200;

// A picture of noise; opaque, or with every alpha from 0 to 255.
void writeNoise(const std::filesystem::path& file, int w, int h, bool opaque, unsigned seed) {
  std::mt19937 rng(seed);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Uint32 v = rng();
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = opaque ? (v | 0xff000000u) : v;
    }
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

struct Case {
  const char* name;
  int picW, picH;
  bool opaque;
  SrcRect src;          // w < 0: the whole picture
  float x, y, w, h;     // destination, screen pixels
  SDL_Rect clip;        // w < 0: none
  SDL_Color mod;        // colour and alpha modulation
};

SDL_Color white(Uint8 a = 255) { return {255, 255, 255, a}; }

// Hand-picked cases first: past every edge, huge zooms, shrinking, a one-pixel source, corners
// that are not whole, a clip cutting the stretch inside the screen, a sprite frame.
std::vector<Case> cases() {
  std::vector<Case> all = {
      {"zoom past all edges", 600, 202, false, {}, -1187.3f, -302.6f, 2396.4f, 807.2f, {0, 0, -1, -1}, white(13)},
      {"huge zoom, opaque", 64, 48, true, {}, -3000.5f, -2000.25f, 3712.f, 2790.f, {0, 0, -1, -1}, white()},
      {"huge zoom, faded opaque", 64, 48, true, {}, -2900.f, -1500.75f, 3700.9f, 2789.5f, {0, 0, -1, -1}, white(77)},
      {"stretched backdrop", kW + 3, kH + 2, true, {}, -1.5f, -1.f, kW + 4.5f, kH + 3.2f, {0, 0, -1, -1}, white()},
      {"shrunk inside", 333, 251, false, {}, 13.7f, 9.2f, 101.3f, 77.9f, {0, 0, -1, -1}, white()},
      {"shrunk past the left", 333, 251, false, {}, -40.f, 20.f, 120.f, 90.f, {0, 0, -1, -1}, {200, 90, 255, 180}},
      {"one pixel wide", 1, 40, false, {}, 30.f, -10.f, 57.f, 300.f, {0, 0, -1, -1}, white()},
      {"one pixel", 1, 1, false, {}, 100.f, 50.f, 40.f, 30.f, {0, 0, -1, -1}, white()},
      {"inside, clip cuts it", 90, 70, false, {}, 40.f, 30.f, 200.f, 130.f, {60, 50, 100, 80}, white()},
      {"inside, opaque, clip cuts it", 90, 70, true, {}, 40.4f, 30.6f, 200.f, 131.f, {37, 41, 150, 97}, white()},
      {"inside, clip past it", 90, 70, true, {}, 40.f, 30.f, 200.f, 130.f, {10, 10, 300, 180}, {120, 255, 30, 255}},
      {"sprite frame past the top", 280, 70, false, {70, 0, 70, 70}, 100.f, -30.f, 105.f, 105.f, {0, 0, -1, -1},
       white()},
      {"sprite frame inside, clipped", 280, 70, false, {140, 0, 70, 70}, 100.f, 20.f, 105.f, 140.f,
       {120, 30, 40, 200}, white(200)},
      {"negative corner cut to zero", 50, 50, false, {}, -0.75f, -0.5f, 77.f, 64.f, {0, 0, -1, -1}, white()},
      {"past right and bottom, clipped", 120, 90, true, {}, 200.f, 120.f, 311.f, 190.f, {230, 150, 60, 40}, white(250)},
      {"wide one way, shrunk the other", 400, 30, false, {}, -20.f, 80.f, 360.f, 61.f, {0, 0, -1, -1}, white()},
      // At their own size, faded or tinted: blended here.
      {"faded opaque backdrop", kW, kH, true, {}, 0.f, 0.f, float(kW), float(kH), {0, 0, -1, -1}, white(140)},
      {"faded past the left", 120, 90, false, {}, -30.6f, 40.2f, 120.f, 90.f, {0, 0, -1, -1}, white(100)},
      {"tinted, clipped", 100, 80, false, {}, 50.5f, 60.f, 100.f, 80.f, {70, 70, 50, 40}, {10, 200, 90, 255}},
      {"faded sprite frame past the bottom", 280, 70, true, {210, 0, 70, 70}, 200.f, 170.f, 70.f, 70.f,
       {0, 0, -1, -1}, {255, 255, 255, 3}},
      // At their own size, plainly blended: blended here too.
      {"plain blend past the left, clipped", 120, 90, false, {}, -30.6f, 40.2f, 120.f, 90.f, {0, 50, 200, 60}, white()},
      {"plain blended sprite frame past the top", 280, 70, false, {70, 0, 70, 70}, 250.2f, -20.f, 70.f, 70.f,
       {0, 0, -1, -1}, white()},
  };
  // Then random ones.
  std::mt19937 rng(20261230);
  auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  static const double kFactors[] = {0.31, 0.5, 0.77, 1.0, 1.23, 1.5, 2.7, 6.1, 13.3};
  for (int i = 0; i < 40; ++i) {
    Case c{"random"};
    c.picW = pick(1, 260);
    c.picH = pick(1, 200);
    c.opaque = pick(0, 2) == 0;
    if (pick(0, 3) == 0 && c.picW > 4 && c.picH > 4) {
      c.src.x = pick(0, c.picW / 2);
      c.src.y = pick(0, c.picH / 2);
      c.src.w = pick(1, c.picW - c.src.x);
      c.src.h = pick(1, c.picH - c.src.y);
    }
    int sw = c.src.w < 0 ? c.picW : c.src.w, sh = c.src.h < 0 ? c.picH : c.src.h;
    c.w = float(sw * kFactors[pick(0, 8)] + uni(0, 3));
    c.h = float(sh * kFactors[pick(0, 8)] + uni(0, 3));
    c.x = float(uni(-c.w * 0.8, kW - c.w * 0.2));
    c.y = float(uni(-c.h * 0.8, kH - c.h * 0.2));
    c.clip = {0, 0, -1, -1};
    if (pick(0, 2) == 0) c.clip = {pick(0, kW / 2), pick(0, kH / 2), pick(1, kW / 2), pick(1, kH / 2)};
    c.mod = pick(0, 1) ? white() : SDL_Color{Uint8(pick(0, 255)), Uint8(pick(0, 255)), Uint8(pick(0, 255)), Uint8(pick(1, 255))};
    all.push_back(c);
  }
  return all;
}

Color toColor(SDL_Color c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

std::vector<Uint32> pixelsOf(SDL_Surface* s) {
  std::vector<Uint32> px;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) px.push_back(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x]);
  return px;
}

int largestDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  int most = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int k = 0; k < 4; ++k) most = std::max(most, std::abs(int((a[i] >> (8 * k)) & 255) - int((b[i] >> (8 * k)) & 255)));
  return most;
}

// What the renderer keeps a decoded picture as: the screen's format when opaque, else the
// renderer's first texture format.
SDL_Texture* plainTexture(SDL_Renderer* r, const std::filesystem::path& file, Uint32 format) {
  SDL_Surface* s = IMG_Load(file.c_str());
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, format, 0);
  SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, c->w, c->h);
  SDL_UpdateTexture(t, nullptr, c->pixels, c->pitch);
  SDL_FreeSurface(c);
  SDL_FreeSurface(s);
  return t;
}

// SDL's own drawing, for reference: a plain software renderer on a screen of the test's size,
// with the backdrop copied onto it unblended.
struct SdlReference {
  explicit SdlReference(const std::filesystem::path& res)
      : screen(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32)),
        r(SDL_CreateSoftwareRenderer(screen)),
        back(plainTexture(r, res / "images/backdrop.png", SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetTextureBlendMode(back, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, back, nullptr, nullptr);
  }
  ~SdlReference() {
    SDL_DestroyTexture(back);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(screen);
  }
  SdlReference(const SdlReference&) = delete;
  SdlReference& operator=(const SdlReference&) = delete;
  SDL_Surface* screen;
  SDL_Renderer* r;
  SDL_Texture* back;
};

class Stretch : public ::testing::Test {
 protected:
  TempDir res, docs;
  std::unique_ptr<App> app;
  void SetUp() override {
    std::filesystem::create_directories(res.path() / "images");
    writeNoise(res.path() / "images/backdrop.png", kW, kH, true, 7);
    AppOptions o;
    o.headless = true;
    o.resourceDir = res.path();
    o.documentsDir = docs.path();
    app = std::make_unique<App>(o);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  }
};

}  // namespace

TEST(ModulatedBlend, GivesSdlsBlitterBytesForEveryAlpha) {
  // Source noise whose alpha runs through every value across, over destination noise.
  std::mt19937 rng(11);
  const SDL_Color mods[] = {{255, 255, 255, 1}, {255, 255, 255, 128}, {255, 255, 255, 254}, {200, 17, 254, 255},
                            {0, 0, 0, 77},      {13, 250, 128, 200},  {255, 255, 254, 255}, {255, 255, 255, 0}};
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888})
    for (const SDL_Color& m : mods) {
      SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " mod " + std::to_string(m.r) + " " +
                   std::to_string(m.g) + " " + std::to_string(m.b) + " " + std::to_string(m.a));
      SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format);
      SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
          Uint32 v = rng();
          static_cast<Uint32*>(src->pixels)[y * 256 + x] = SDL_MapRGBA(src->format, Uint8(v), Uint8(v >> 8), Uint8(v >> 16), Uint8(x));
          static_cast<Uint32*>(dst->pixels)[y * 256 + x] = rng();
        }
      std::vector<Uint32> ours(static_cast<Uint32*>(dst->pixels), static_cast<Uint32*>(dst->pixels) + 256 * 256);
      SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceColorMod(src, m.r, m.g, m.b);
      SDL_SetSurfaceAlphaMod(src, m.a);
      SDL_BlitSurface(src, nullptr, dst, nullptr);
      Channels sc, dc;
      ASSERT_TRUE(channelsOf(format, sc));
      ASSERT_TRUE(channelsOf(SDL_PIXELFORMAT_RGBA32, dc));
      const ModulatedBlend blend(m);
      for (int y = 0; y < 256; ++y) blend.row(static_cast<Uint32*>(src->pixels) + y * 256, sc, ours.data() + y * 256, dc, 256);
      EXPECT_EQ(largestDifference(ours, pixelsOf(dst)), 0);
      SDL_FreeSurface(dst);
      SDL_FreeSurface(src);
    }
}

TEST(PlainBlend, GivesSdlsBlitterBytesForEveryAlpha) {
  // Every alpha, over many colours: source noise whose alpha runs through every value across,
  // over destination noise, blitted plainly by SDL and blended here; for the pairs of formats
  // whose paths this matches (the same, and red and blue swapped), odd widths for the last pixel.
  std::mt19937 rng(12);
  const Uint32 pairs[][2] = {{SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888},
                             {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ABGR8888},
                             {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888},
                             {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(std::string(SDL_GetPixelFormatName(pair[0])) + " onto " + SDL_GetPixelFormatName(pair[1]));
    Channels sc, dc;
    ASSERT_TRUE(channelsOf(pair[0], sc));
    ASSERT_TRUE(channelsOf(pair[1], dc));
    ASSERT_TRUE(PlainBlend::covers(sc, dc));
    constexpr int w = 257, h = 1024;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, pair[0]);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, pair[1]);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Uint32 v = rng(), d = rng();
        // Extremes now and then: black, white, equal colours; and rows of runs of clear and of
        // opaque pixels among the rest, as pictures have.
        const Uint8 r = y % 7 == 0 ? 0 : y % 7 == 1 ? 255 : Uint8(v);
        const int run = (x + y) / 8 % 3;
        const Uint8 alpha = y % 4 != 3 ? Uint8(x % 256) : run == 0 ? 0 : run == 1 ? 255 : Uint8(v >> 24);
        static_cast<Uint32*>(src->pixels)[y * (src->pitch / 4) + x] =
            SDL_MapRGBA(src->format, r, Uint8(v >> 8), Uint8(v >> 16), alpha);
        static_cast<Uint32*>(dst->pixels)[y * (dst->pitch / 4) + x] =
            y % 5 == 0 ? SDL_MapRGBA(dst->format, r, Uint8(v >> 8), Uint8(d), Uint8(d >> 8)) : d;
      }
    std::vector<Uint32> ours = pixelsOf(dst);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    const PlainBlend blend(sc, dc);
    for (int y = 0; y < h; ++y) blend.row(static_cast<Uint32*>(src->pixels) + y * (src->pitch / 4), ours.data() + y * w, w);
    EXPECT_EQ(largestDifference(ours, pixelsOf(dst)), 0);
    SDL_FreeSurface(dst);
    SDL_FreeSurface(src);
  }
}

TEST_F(Stretch, StretchedAndFadedCopiesGiveSdlsOwnPixelsWhereverTheyAreCut) {
  const auto all = cases();
  for (size_t n = 0; n < all.size(); ++n) {
    const Case& c = all[n];
    const std::string path = "images/pic" + std::to_string(n) + ".png";
    writeNoise(res.path() / path, c.picW, c.picH, c.opaque, unsigned(n + 100));
    SCOPED_TRACE(std::to_string(n) + ": " + c.name);
    const SDL_Rect src = c.src.w < 0 ? SDL_Rect{0, 0, c.picW, c.picH} : SDL_Rect{c.src.x, c.src.y, c.src.w, c.src.h};
    const SDL_FRect dst{c.x, c.y, c.w, c.h};
    // A small opaque patch in front, for the redraw in a small box.
    const SDL_Rect patch{int(kW * 0.45), int(kH * 0.4), 23, 17};

    // SDL's own way: the backdrop copied, then the picture stretched by SDL under its clip.
    auto reference = [&](bool withPatch) {
      SdlReference ref(res.path());
      SDL_Renderer* r = ref.r;
      SDL_Texture* pic = plainTexture(r, res.path() / path, c.opaque ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_ARGB8888);
      SDL_SetTextureBlendMode(pic, c.opaque && c.mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(pic, c.mod.r, c.mod.g, c.mod.b);
      SDL_SetTextureAlphaMod(pic, c.mod.a);
      if (c.clip.w >= 0) SDL_RenderSetClipRect(r, &c.clip);
      SDL_RenderCopyF(r, pic, &src, &dst);
      SDL_RenderSetClipRect(r, nullptr);
      if (withPatch) {
        SDL_SetRenderDrawColor(r, 10, 200, 30, 255);
        SDL_RenderFillRect(r, &patch);
      }
      SDL_RenderFlush(r);
      auto px = pixelsOf(ref.screen);
      SDL_DestroyTexture(pic);
      return px;
    };

    // The renderer's way, on a screen it keeps; each drawing redraws only what changed.
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(screen);
    {
      SdlRenderer ours(sdl, *app, screen->format->format, screen);
      ASSERT_TRUE(ours.prepare({"images/backdrop.png", path}, true));
      auto draw = [&](bool withPatch) {
        ours.begin(LetterBox{});
        ours.picture("images/backdrop.png", {}, Affine{}, 0, 0, kW, kH, Color{});
        if (c.clip.w >= 0) ours.pushClip(c.clip.x, c.clip.y, c.clip.x + c.clip.w, c.clip.y + c.clip.h);
        ours.picture(path, c.src, Affine{}, c.x, c.y, c.w, c.h, toColor(c.mod));
        if (c.clip.w >= 0) ours.popClip();
        if (withPatch) ours.rect(Affine{}, patch.x, patch.y, patch.w, patch.h, Color{10 / 255.f, 200 / 255.f, 30 / 255.f, 1});
        ours.end();
        return pixelsOf(screen);
      };
      const auto plain = reference(false), patched = reference(true);
      EXPECT_EQ(largestDifference(draw(false), plain), 0) << "drawn whole";
      EXPECT_EQ(largestDifference(draw(true), patched), 0) << "a small box redrawn";
      EXPECT_LT(ours.lastDrawing().pixels, long(kW) * kH / 4) << "the stretch does not grow the box";
      EXPECT_EQ(largestDifference(draw(false), plain), 0) << "the box redrawn again";
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(screen);
  }
}

TEST_F(Stretch, TranslucentFillsGiveSdlsOwnPixels) {
  struct Fill {
    float x, y, w, h;
    SDL_Color c;
    SDL_Rect clip;  // w < 0: none
  } fills[] = {
      {61.3f, 40.7f, 180.2f, 117.6f, {255, 255, 255, 3}, {0, 0, -1, -1}},     // a nearly clear veil
      {-20.5f, -10.f, 400.f, 250.f, {0, 0, 0, 128}, {0, 0, -1, -1}},          // a dim screen past every edge
      {100.f, 50.f, 0.4f, 0.3f, {200, 30, 90, 200}, {0, 0, -1, -1}},           // under a pixel: one pixel
      {10.f, 20.f, 300.f, 30.f, {12, 250, 77, 254}, {40, 0, 100, 200}},       // clipped
      {250.9f, 150.2f, 90.f, 90.f, {255, 128, 0, 1}, {0, 0, -1, -1}},          // past the bottom right
  };
  for (const Fill& f : fills) {
    SCOPED_TRACE(std::to_string(f.x) + " " + std::to_string(f.y) + " alpha " + std::to_string(f.c.a));
    const SDL_FRect box{f.x, f.y, f.w, f.h};
    SdlReference ref(res.path());
    SDL_Renderer* plain = ref.r;
    SDL_Surface* want = ref.screen;
    if (f.clip.w >= 0) SDL_RenderSetClipRect(plain, &f.clip);
    SDL_SetRenderDrawBlendMode(plain, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(plain, f.c.r, f.c.g, f.c.b, f.c.a);
    SDL_RenderFillRectF(plain, &box);
    SDL_RenderFlush(plain);

    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(screen);
    {
      SdlRenderer ours(sdl, *app, screen->format->format, screen);
      ASSERT_TRUE(ours.prepare({"images/backdrop.png"}, true));
      ours.begin(LetterBox{});
      ours.picture("images/backdrop.png", {}, Affine{}, 0, 0, kW, kH, Color{});
      if (f.clip.w >= 0) ours.pushClip(f.clip.x, f.clip.y, f.clip.x + f.clip.w, f.clip.y + f.clip.h);
      ours.rect(Affine{}, f.x, f.y, f.w, f.h, toColor(f.c));
      if (f.clip.w >= 0) ours.popClip();
      ours.end();
      EXPECT_EQ(largestDifference(pixelsOf(screen), pixelsOf(want)), 0);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(screen);
  }
}

TEST_F(Stretch, TurnedPicturesGiveSdlsOwnPixels) {
  struct Turned {
    int picW, picH;
    bool opaque;
    double x, y, scale, degrees;
    SDL_Color mod;
    SDL_Rect clip;  // w < 0: none
  } turned[] = {
      {140, 140, false, 160.3, 100.7, 1.0, 17.0, white(), {0, 0, -1, -1}},          // a star
      {250, 250, false, 150.0, 90.0, 0.9, 123.4, white(), {0, 0, -1, -1}},          // a wheel
      {120, 80, false, 10.5, 20.2, 1.7, -33.0, white(), {0, 0, -1, -1}},           // past the top left
      {120, 80, true, 300.0, 190.0, 1.3, 200.0, white(150), {0, 0, -1, -1}},        // faded opaque, past the bottom right
      {90, 60, false, 160.0, 100.0, 2.2, 75.5, {40, 200, 255, 180}, {120, 70, 90, 60}},  // tinted, clipped
      {33, 200, false, 100.0, 100.0, 0.37, 5.0, white(), {0, 0, -1, -1}},           // shrunk, a little turned
      {64, 64, true, 200.0, 60.0, 1.0, 45.0, {255, 255, 255, 254}, {0, 0, -1, -1}},
  };
  for (size_t n = 0; n < std::size(turned); ++n) {
    const Turned& c = turned[n];
    SCOPED_TRACE("turned " + std::to_string(n));
    const std::string path = "images/turned" + std::to_string(n) + ".png";
    writeNoise(res.path() / path, c.picW, c.picH, c.opaque, unsigned(n + 500));
    // The picture centred on x, y, scaled and turned: the corners as the renderer makes them.
    const Affine m = Affine::translate(c.x, c.y) * Affine::rotate(c.degrees) * Affine::scale(c.scale, c.scale);
    const double x0 = -c.picW / 2.0, y0 = -c.picH / 2.0;
    const Vec2 corners[4] = {m.apply({x0, y0}), m.apply({x0 + c.picW, y0}), m.apply({x0 + c.picW, y0 + c.picH}),
                             m.apply({x0, y0 + c.picH})};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{float(corners[i].x), float(corners[i].y)}, c.mod, {uv[i][0], uv[i][1]}};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};

    SdlReference ref(res.path());
    SDL_Renderer* plain = ref.r;
    SDL_Surface* want = ref.screen;
    SDL_Texture* pic = plainTexture(plain, res.path() / path, c.opaque ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_ARGB8888);
    SDL_SetTextureBlendMode(pic, c.opaque && c.mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (c.clip.w >= 0) SDL_RenderSetClipRect(plain, &c.clip);
    SDL_RenderGeometry(plain, pic, v, 4, kQuad, 6);
    SDL_RenderFlush(plain);

    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(screen);
    {
      SdlRenderer ours(sdl, *app, screen->format->format, screen);
      ASSERT_TRUE(ours.prepare({"images/backdrop.png", path}, true));
      ours.begin(LetterBox{});
      ours.picture("images/backdrop.png", {}, Affine{}, 0, 0, kW, kH, Color{});
      if (c.clip.w >= 0) ours.pushClip(c.clip.x, c.clip.y, c.clip.x + c.clip.w, c.clip.y + c.clip.h);
      ours.picture(path, {}, m, x0, y0, c.picW, c.picH, toColor(c.mod));
      if (c.clip.w >= 0) ours.popClip();
      ours.end();
      EXPECT_EQ(largestDifference(pixelsOf(screen), pixelsOf(want)), 0);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(screen);
    SDL_DestroyTexture(pic);
  }
}

TEST_F(Stretch, LargeTurnedPicturesSampleInsideThePicture) {
  // A turned picture this large overflows SDL's texel arithmetic (the last texel corner times
  // twice the triangle's area in half pixels, kept in an int): SDL's texel coordinates wrap and it
  // reads outside the picture. Drawn by the renderer, every pixel well inside the turned picture
  // is one of the picture's texels near the place the turn maps it from, blended or not, and every
  // pixel well outside is the backdrop's.
  constexpr int kPicW = 998, kPicH = 800;
  struct Large {
    bool opaque;
    double x, y, scale, degrees;
    SDL_Color mod;
    SDL_Rect clip;  // w < 0: none
  } large[] = {
      {true, 160.0, 100.0, 1.0, 10.0, white(), {0, 0, -1, -1}},                   // unblended, the middle
      {true, -300.0, -250.0, 1.0, 10.0, {200, 90, 255, 255}, {0, 0, -1, -1}},      // unblended, tinted, a corner
      {true, 620.0, 450.0, 1.0, -12.0, white(140), {0, 0, -1, -1}},                // faded, the other corner
      {false, 100.0, 60.0, 1.6, 77.0, {40, 200, 255, 180}, {30, 20, 200, 150}},   // tinted, clipped
      {false, 300.0, 180.0, 1.0, 200.0, white(), {0, 0, -1, -1}},                 // blended, upside down
  };
  SDL_PixelFormat* rgba = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
  Channels ch;
  ASSERT_TRUE(channelsOf(SDL_PIXELFORMAT_RGBA32, ch));
  for (size_t n = 0; n < std::size(large); ++n) {
    const Large& c = large[n];
    SCOPED_TRACE("large turned " + std::to_string(n));
    const std::string path = "images/large" + std::to_string(n) + ".png";
    writeNoise(res.path() / path, kPicW, kPicH, c.opaque, unsigned(n + 900));
    SDL_Surface* loaded = IMG_Load((res.path() / path).c_str());
    SDL_Surface* pic = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    auto texel = [&](int u, int v) { return static_cast<Uint32*>(pic->pixels)[v * (pic->pitch / 4) + u]; };

    const Affine m = Affine::translate(c.x, c.y) * Affine::rotate(c.degrees) * Affine::scale(c.scale, c.scale);
    const double x0 = -kPicW / 2.0, y0 = -kPicH / 2.0;
    const Affine back = m.inverse();
    // Twice a triangle's area in half pixels, times the largest texel corner, is past an int.
    ASSERT_GT(4.0 * kPicW * kPicH * c.scale * c.scale * (kPicW - 1), 2147483647.0);

    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(screen);
    {
      SdlRenderer ours(sdl, *app, screen->format->format, screen);
      ASSERT_TRUE(ours.prepare({"images/backdrop.png", path}, true));
      ours.begin(LetterBox{});
      ours.picture("images/backdrop.png", {}, Affine{}, 0, 0, kW, kH, Color{});
      ours.end();
      const auto backdrop = pixelsOf(screen);
      ours.begin(LetterBox{});
      ours.picture("images/backdrop.png", {}, Affine{}, 0, 0, kW, kH, Color{});
      if (c.clip.w >= 0) ours.pushClip(c.clip.x, c.clip.y, c.clip.x + c.clip.w, c.clip.y + c.clip.h);
      ours.picture(path, {}, m, x0, y0, kPicW, kPicH, toColor(c.mod));
      if (c.clip.w >= 0) ours.popClip();
      ours.end();
      const auto drawn = pixelsOf(screen);
      const bool blended = !(c.opaque && c.mod.a == 255);
      const ModulatedBlend blend(c.mod);
      // What texel u, v gives over the backdrop's pixel `under`.
      auto expected = [&](int u, int v, Uint32 under) {
        Uint32 s = texel(u, v);
        if (blended) {
          blend.row(&s, ch, &under, ch, 1);
          return under;
        }
        Uint8 r, g, b, a;
        SDL_GetRGBA(s, rgba, &r, &g, &b, &a);
        return SDL_MapRGBA(rgba, Uint8(r * c.mod.r / 255), Uint8(g * c.mod.g / 255), Uint8(b * c.mod.b / 255),
                           Uint8(a * c.mod.a / 255));
      };
      const SDL_Rect shown = c.clip.w >= 0 ? c.clip : SDL_Rect{0, 0, kW, kH};
      const double margin = 3.0 / std::min(c.scale, 1.0) + 2.0;  // texels: corners cut to whole pixels
      int inside = 0, wrong = 0, outside = 0, changed = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const size_t i = size_t(y) * kW + size_t(x);
          const bool visible = x >= shown.x && y >= shown.y && x < shown.x + shown.w && y < shown.y + shown.h;
          const Vec2 p = back.apply({x + 0.5, y + 0.5});
          const double u = p.x - x0, v = p.y - y0;
          const bool well = u > margin && v > margin && u < kPicW - margin && v < kPicH - margin;
          const bool away = u < -margin || v < -margin || u > kPicW + margin || v > kPicH + margin;
          if (visible && well) {
            ++inside;
            bool found = false;
            for (int dv = -2; dv <= 2 && !found; ++dv)
              for (int du = -2; du <= 2 && !found; ++du)
                found = drawn[i] == expected(int(u) + du, int(v) + dv, backdrop[i]);
            if (!found) ++wrong;
          } else if (!visible || away) {
            ++outside;
            if (drawn[i] != backdrop[i]) ++changed;
          }
        }
      EXPECT_GT(inside, 2000);
      EXPECT_EQ(wrong, 0) << "of " << inside << " pixels inside the picture";
      EXPECT_EQ(changed, 0) << "of " << outside << " pixels outside the picture";
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(screen);
    SDL_FreeSurface(pic);
  }
  SDL_FreeFormat(rgba);
}
