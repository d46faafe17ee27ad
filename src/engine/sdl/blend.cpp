#include "engine/sdl/blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

ModulatedBlend::ModulatedBlend(SDL_Color mod) : mod_(mod) {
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
  int i = 0;
#if defined(__SSE2__)
  // Two pixels at a time, a channel in each 16-bit lane, in the destination's byte order. Every
  // step is exact: x * y / 255 for x * y below 65536 is (x * 32897) >> 23, and a colour
  // multiplied by an alpha of 255 and divided again is itself, so no step needs a branch.
  const bool same = sc.r == dc.r && sc.g == dc.g && sc.b == dc.b && sc.a == dc.a;
  const bool swapped = sc.r == dc.b && sc.b == dc.r && sc.g == dc.g && sc.a == dc.a;
  if ((same || swapped) && dc.a == 24) {
    uint16_t lanes[8];
    for (int k = 0; k < 2; ++k) {
      lanes[k * 4 + dc.r / 8] = mod_.r;
      lanes[k * 4 + dc.g / 8] = mod_.g;
      lanes[k * 4 + dc.b / 8] = mod_.b;
      lanes[k * 4 + 3] = mod_.a;
    }
    const __m128i mod = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes));
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), k255 = _mm_set1_epi16(short(32897));
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    auto div255 = [&](__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, k255), 7); };
    for (; i + 2 <= n; i += 2) {
      __m128i s = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i)), zero);
      if (swapped) s = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
      s = div255(_mm_mullo_epi16(s, mod));
      const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
      // Colour times alpha; the alpha lane times 255 stays itself.
      s = div255(_mm_mullo_epi16(s, _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, full))));
      const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + i)), zero);
      const __m128i out = _mm_add_epi16(s, div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(out, out));
    }
  }
#endif
  for (; i < n; ++i) {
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

bool PlainBlend::covers(const Channels& sc, const Channels& dc) {
  const bool same = sc.r == dc.r && sc.g == dc.g && sc.b == dc.b && sc.a == dc.a;
  const bool swapped = sc.r == dc.b && sc.b == dc.r && sc.g == dc.g && sc.a == dc.a;
  return (same || swapped) && sc.a == 24;
}

PlainBlend::PlainBlend(const Channels& sc, const Channels& dc)
    : sc_(sc), dc_(dc), swapped_(sc.r != dc.r) {}

void PlainBlend::row(const uint32_t* src, uint32_t* dst, int n) const {
  int i = 0;
#if defined(__SSE2__)
  // Four pixels at a time: all clear, nothing to do; all opaque, copied (red and blue swapped
  // when the formats differ so); else two by two, a channel in each 16-bit lane. Same format:
  // (S * ms >> 8) + (D * md >> 8) with ms = a (255 in the alpha lane), md = 255 - a. Swapped:
  // (S * ms + D * md) >> 8 with ms = a, md = 256 - a (alpha lane: ms = 256, md = 255 - a), which
  // is D + (S - D) * a / 256 cut down, and never above 65280. Alphas of 0 and 255 are chosen apart.
  {
    const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255), k256 = _mm_set1_epi16(256);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i opaque32 = _mm_set1_epi32(255), middle = _mm_set1_epi32(int(0xff00ff00u)), low = _mm_set1_epi32(255);
    const bool swapped = swapped_;
    auto two = [&](__m128i sp, __m128i dp) {
      __m128i s = _mm_unpacklo_epi8(sp, zero);
      if (swapped) s = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
      const __m128i d = _mm_unpacklo_epi8(dp, zero);
      const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
      const __m128i keep = _mm_sub_epi16(k255, a);
      __m128i out;
      if (!swapped) {
        const __m128i ms = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, k255));
        out = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, ms), 8), _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
      } else {
        const __m128i ms = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, k256));
        const __m128i md = _mm_or_si128(_mm_andnot_si128(alphaLanes, _mm_sub_epi16(k256, a)), _mm_and_si128(alphaLanes, keep));
        out = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, ms), _mm_mullo_epi16(d, md)), 8);
      }
      // A clear source keeps the destination, an opaque one is copied.
      const __m128i clear = _mm_cmpeq_epi16(a, zero), opaque = _mm_cmpeq_epi16(a, k255);
      out = _mm_or_si128(_mm_andnot_si128(opaque, out), _mm_and_si128(opaque, s));
      out = _mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, d));
      return _mm_packus_epi16(out, out);
    };
    for (; i + 4 <= n; i += 4) {
      const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
      const __m128i alpha = _mm_srli_epi32(sp, 24);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque32)) == 0xffff) {
        __m128i out = sp;
        if (swapped)
          out = _mm_or_si128(_mm_and_si128(sp, middle),
                             _mm_or_si128(_mm_and_si128(_mm_srli_epi32(sp, 16), low), _mm_slli_epi32(_mm_and_si128(sp, low), 16)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
        continue;
      }
      const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
      const __m128i lo = two(sp, dp), hi = two(_mm_srli_si128(sp, 8), _mm_srli_si128(dp, 8));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi64(lo, hi));
    }
    for (; i + 2 <= n; i += 2) {
      const __m128i sp = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i));
      const __m128i dp = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + i));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), two(sp, dp));
    }
  }
#endif
  for (; i < n; ++i) {
    const uint32_t s = src[i];
    const unsigned a = (s >> sc_.a) & 255;
    if (a == 0) continue;
    const unsigned sr = (s >> sc_.r) & 255, sg = (s >> sc_.g) & 255, sb = (s >> sc_.b) & 255;
    if (a == 255) {
      dst[i] = sr << dc_.r | sg << dc_.g | sb << dc_.b | 255u << dc_.a;
      continue;
    }
    const uint32_t d = dst[i];
    const int dr = int((d >> dc_.r) & 255), dg = int((d >> dc_.g) & 255), db = int((d >> dc_.b) & 255);
    const unsigned da = (d >> dc_.a) & 255, keep = 255 - a;
    unsigned r, g, b, al;
    if (!swapped_) {
      r = (sr * a >> 8) + (unsigned(dr) * keep >> 8), g = (sg * a >> 8) + (unsigned(dg) * keep >> 8);
      b = (sb * a >> 8) + (unsigned(db) * keep >> 8), al = (a * 255 >> 8) + (da * keep >> 8);
    } else {
      // (D * 256 + (S - D) * a) / 256, all of it non-negative.
      r = unsigned(dr * 256 + (int(sr) - dr) * int(a)) >> 8, g = unsigned(dg * 256 + (int(sg) - dg) * int(a)) >> 8;
      b = unsigned(db * 256 + (int(sb) - db) * int(a)) >> 8, al = a + (da * keep >> 8);
    }
    dst[i] = r << dc_.r | g << dc_.g | b << dc_.b | al << dc_.a;
  }
}

PictureBlend::PictureBlend(const Channels& sc, const Channels& dc, uint32_t mod)
    : sc_(sc),
      dc_(dc),
      plain_(mod == 0xffffffffu),
      modulated_({uint8_t(mod >> 24), uint8_t(mod >> 16), uint8_t(mod >> 8), uint8_t(mod)}),
      plainBlend_(sc, dc) {}

}  // namespace eng
