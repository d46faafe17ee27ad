/*
 * Builds a small resource tree inside a temporary directory, generating the pictures and the sound
 * in code and copying the font from the system. The constructor does all the work, so the tree is
 * complete once the object exists. The directory goes with the object, which must therefore
 * outlive whatever reads from its path.
 */
#include "support/fixture_resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <fstream>

namespace testing_support {
namespace {

// Fills the picture with one colour inside a black border two pixels wide.
void writePng(const std::filesystem::path& p, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::filesystem::create_directories(p.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
      // The pitch is in bytes and may include padding, so it is divided by four to step through
      // rows of 32-bit pixels.
      static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
          edge ? SDL_MapRGBA(s->format, 0, 0, 0, 255) : SDL_MapRGBA(s->format, r, g, b, 255);
    }
  IMG_SavePNG(s, p.c_str());
  SDL_FreeSurface(s);
}

// 200 ms of a quiet tone as 16-bit mono WAV.
void writeWav(const std::filesystem::path& p) {
  std::filesystem::create_directories(p.parent_path());
  // A fifth of a second: 4410 samples, or 8820 bytes.
  const int rate = 22050, n = rate / 5;
  std::ofstream o(p, std::ios::binary);
  auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  o << "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 36 of header plus 8820 of samples.
  u32(36 + n * 2);
  o << "WAVEfmt ";
  u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  o << "data";
  u32(n * 2);
  // A square wave with a period of 50 samples, which is 441 Hz at this rate.
  for (int i = 0; i < n; ++i) u16(uint16_t(int16_t((i % 50) < 25 ? 2000 : -2000)));
}

}  // namespace

FixtureResources::FixtureResources() {
  auto d = dir_.path();
  std::filesystem::copy_file("/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf", d / "Helsinki.otf");
  writePng(d / "images/red.png", 64, 32, 220, 40, 40);
  writePng(d / "images/blue.png", 100, 100, 40, 60, 220);
  writePng(d / "images/sheet.png", 120, 40, 230, 190, 40);  // 3 frames of 40 x 40
  writeWav(d / "sounds/click.wav");
}

}  // namespace testing_support
