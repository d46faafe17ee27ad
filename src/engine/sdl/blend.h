// The software renderer's blend of a faded or tinted copy, made here exactly as SDL makes it.
//
// SDL blends a copy whose colour or alpha is modulated through its general per-pixel blitter:
// the source's colour and alpha are scaled by the modulation, its colour by its alpha (all
// divided by 255 and cut), and the destination kept by the rest of the alpha. That blitter is
// several times slower than a plain blend; this one gives the same bytes from tables, and leaves
// the pixels whose alpha comes to nothing untouched, as SDL's arithmetic does.
#pragma once
#include <SDL_pixels.h>

#include <cstdint>

namespace eng {

// Where the four 8-bit channels sit in a 32-bit pixel format.
struct Channels {
  int r = 0, g = 0, b = 0, a = 0;  // bit shifts
};
// False unless the format is 32-bit with four 8-bit channels, alpha among them.
bool channelsOf(uint32_t format, Channels& c);

class ModulatedBlend {
 public:
  explicit ModulatedBlend(SDL_Color mod);
  // n pixels of `src` (channels `sc`) blended onto `dst` (channels `dc`).
  void row(const uint32_t* src, const Channels& sc, uint32_t* dst, const Channels& dc, int n) const;

 private:
  SDL_Color mod_;
  uint8_t r_[256], g_[256], b_[256], a_[256];
};

// SDL's plain blend of a picture with its own alpha and no modulation, exactly as its blitter
// makes it for the two pairs of formats it has fast paths for: the same format (each colour
// S * a / 256 + D * (255 - a) / 256, the alpha a * 255 / 256 + D * (255 - a) / 256, every
// division cut) and red and blue swapped with the alpha on top (each colour D + (S - D) * a / 256
// cut toward minus infinity, the alpha a + D * (255 - a) / 256). A source alpha of 0 keeps the
// destination, one of 255 copies the source.
class PlainBlend {
 public:
  // Whether SDL blends `sc` onto `dc` by one of those paths (else it takes a slower general one).
  static bool covers(const Channels& sc, const Channels& dc);
  PlainBlend(const Channels& sc, const Channels& dc);
  // n pixels of `src` blended onto `dst`.
  void row(const uint32_t* src, uint32_t* dst, int n) const;

 private:
  Channels sc_, dc_;
  bool swapped_;
};

// A picture's blend onto the screen as SDL makes it: the plain blend at full modulation (where
// `PlainBlend::covers` the formats), else the modulated one.
class PictureBlend {
 public:
  PictureBlend(const Channels& sc, const Channels& dc, uint32_t mod);  // mod: r, g, b, a from the top
  void row(const uint32_t* src, uint32_t* dst, int n) const {
    if (plain_) plainBlend_.row(src, dst, n);
    else modulated_.row(src, sc_, dst, dc_, n);
  }

 private:
  Channels sc_, dc_;
  bool plain_;
  ModulatedBlend modulated_;
  PlainBlend plainBlend_;
};

}  // namespace eng
