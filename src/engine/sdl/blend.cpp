#include "engine/sdl/blend.h"

namespace eng {
namespace {

// x * y / 255, cut, for every pair of bytes.
struct Products {
  uint8_t of[256][256];
  Products() {
    for (unsigned x = 0; x < 256; ++x)
      for (unsigned y = 0; y < 256; ++y) of[x][y] = uint8_t(x * y / 255);
  }
};

const Products& products() {
  static const Products p;
  return p;
}

int shiftOf(uint32_t mask) {
  switch (mask) {
    case 0x000000ffu: return 0;
    case 0x0000ff00u: return 8;
    case 0x00ff0000u: return 16;
    case 0xff000000u: return 24;
    default: return -1;
  }
}

}  // namespace

bool channelsOf(uint32_t format, Channels& c) {
  int bpp = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (!SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a) || bpp != 32) return false;
  c = {shiftOf(r), shiftOf(g), shiftOf(b), shiftOf(a)};
  return c.r >= 0 && c.g >= 0 && c.b >= 0 && c.a >= 0;
}

ModulatedBlend::ModulatedBlend(SDL_Color mod) {
  const auto& p = products();
  for (int v = 0; v < 256; ++v) {
    r_[v] = p.of[v][mod.r];
    g_[v] = p.of[v][mod.g];
    b_[v] = p.of[v][mod.b];
    a_[v] = p.of[v][mod.a];
  }
}

void ModulatedBlend::row(const uint32_t* src, const Channels& sc, uint32_t* dst, const Channels& dc, int n) const {
  const auto& p = products().of;
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i];
    const unsigned sa = a_[(s >> sc.a) & 255];
    if (sa == 0) continue;  // keeps the destination exactly
    unsigned sr = r_[(s >> sc.r) & 255], sg = g_[(s >> sc.g) & 255], sb = b_[(s >> sc.b) & 255];
    if (sa < 255) sr = p[sr][sa], sg = p[sg][sa], sb = p[sb][sa];
    const uint32_t d = dst[i];
    const uint8_t* keep = p[255 - sa];
    const unsigned dr = sr + keep[(d >> dc.r) & 255], dg = sg + keep[(d >> dc.g) & 255];
    const unsigned db = sb + keep[(d >> dc.b) & 255], da = sa + keep[(d >> dc.a) & 255];
    dst[i] = dr << dc.r | dg << dc.g | db << dc.b | da << dc.a;
  }
}

}  // namespace eng
