#include "engine/sdl/stretch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {
namespace {

// Where one destination pixel of an axis reads: the two source pixels it mixes and the weight
// of the second, in 128ths.
struct Tap {
  int i0, i1, frac;
};

// One axis of the stretch. Destination pixel i sits at the source position start + i * step
// (16.16 fixed point; the first centre lands half a step in, rounded as SDL rounds it). Pixels
// before the source's first position repeat its first pixel; those past its last pair repeat
// the last one; every other pixel mixes its two neighbours by the position's top seven
// fraction bits.
class Axis {
 public:
  Axis(int srcN, int dstN) : srcN_(srcN), dstN_(dstN) {
    step_ = int64_t((uint32_t(srcN) << 16) / uint32_t(dstN));
    start_ = ((step_ * 0x8000 + 0x8000) >> 16) - 0x8000;
    for (int i = 0; i < dstN; ++i) {
      int64_t fp = start_ + int64_t(i) * step_;
      if (fp < 0) ++before_;
      else if (int64_t(uint32_t(fp) >> 16) > srcN - 2) ++after_;
    }
  }
  Tap tap(int i) const {
    if (i < before_) return {0, 0, 0};
    if (i > dstN_ - 1 - after_) return {srcN_ - 1, srcN_ - 1, 0};
    int64_t fp = start_ + int64_t(i) * step_;
    int at = int(uint32_t(fp) >> 16);
    return {at, at + 1, int(uint32_t(fp >> 9) & 127)};
  }

 private:
  int srcN_, dstN_;
  int64_t step_ = 0, start_ = 0;
  int before_ = 0, after_ = 0;
};

}  // namespace

bool stretchable(int srcW, int srcH, int dstW, int dstH) {
  auto fits = [](int s, int d) {
    return s > 0 && d > 0 && s <= 65535 && d <= 65535 && ((uint64_t(s) << 16) / uint64_t(d)) <= 0x7fffffffu;
  };
  return fits(srcW, dstW) && fits(srcH, dstH);
}

LinearStretch::LinearStretch(const void* src, int srcPitch, int srcW, int srcH, int dstW, int dstH,
                             const SDL_Rect& part)
    : src_(static_cast<const uint8_t*>(src)), srcPitch_(srcPitch), part_(part) {
  if (part.w <= 0 || part.h <= 0) return;
  const Axis across(srcW, dstW), down(srcH, dstH);
  // The columns of the part, and the run of source columns they read.
  cols_.resize(size_t(part.w));
  int lo = srcW, hi = 0;
  for (int j = 0; j < part.w; ++j) {
    const auto t = across.tap(part.x + j);
    cols_[size_t(j)] = {t.i0, t.i1, t.frac};
    lo = std::min(lo, t.i0);
    hi = std::max(hi, t.i1);
  }
  for (auto& c : cols_) c.i0 -= lo, c.i1 -= lo;
  lo_ = lo;
  rows_.resize(size_t(part.h));
  for (int r = 0; r < part.h; ++r) {
    const auto t = down.tap(part.y + r);
    rows_[size_t(r)] = {t.i0, t.i1, t.frac};
  }
  mixed_.resize(size_t(hi - lo + 1) * 4);
}

void LinearStretch::row(int r, uint32_t* out) {
  // The row first mixes its two source rows over the run of columns (weights summing to 128),
  // then each pixel mixes two of those columns; the sum of both weightings is cut to 8 bits once.
  const Tap& t = rows_[size_t(r)];
  const uint8_t* top = src_ + size_t(t.i0) * size_t(srcPitch_) + size_t(lo_) * 4;
  const uint8_t* bottom = src_ + size_t(t.i1) * size_t(srcPitch_) + size_t(lo_) * 4;
  const unsigned wb = unsigned(t.frac), wt = 128 - wb;
  const size_t n = mixed_.size();
  uint16_t* mixed = mixed_.data();
  // Locals, as the bytes written could alias the members for the compiler.
  const Tap* cols = cols_.data();
  const int w = part_.w;
  size_t k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), vt = _mm_set1_epi16(short(wt)), vb = _mm_set1_epi16(short(wb));
  for (; k + 8 <= n; k += 8) {
    const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + k)), zero);
    const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + k)), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + k), _mm_add_epi16(_mm_mullo_epi16(a, vt), _mm_mullo_epi16(b, vb)));
  }
#endif
  for (; k < n; ++k) mixed[k] = uint16_t(top[k] * wt + bottom[k] * wb);
#if defined(__SSE2__)
  // Both columns' channels side by side, each pair weighted and summed in one step.
  for (int j = 0; j < w; ++j) {
    const Tap& c = cols[j];
    const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mixed + size_t(c.i0) * 4));
    const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mixed + size_t(c.i1) * 4));
    const __m128i weights = _mm_set1_epi32(int(unsigned(128 - c.frac) | unsigned(c.frac) << 16));
    __m128i sum = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(a, b), weights), 14);
    sum = _mm_packs_epi32(sum, sum);
    out[j] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
  }
#else
  auto* px = reinterpret_cast<uint8_t*>(out);
  for (int j = 0; j < w; ++j) {
    const Tap& c = cols[j];
    const uint16_t* a = mixed + size_t(c.i0) * 4;
    const uint16_t* b = mixed + size_t(c.i1) * 4;
    const unsigned wr = unsigned(c.frac), wl = 128 - wr;
    for (int q = 0; q < 4; ++q) px[j * 4 + q] = uint8_t((a[q] * wl + b[q] * wr) >> 14);
  }
#endif
}

void stretchLinearPart(const void* src, int srcPitch, int srcW, int srcH, int dstW, int dstH, const SDL_Rect& part,
                       void* out, int outPitch) {
  if (part.w <= 0 || part.h <= 0) return;
  LinearStretch s(src, srcPitch, srcW, srcH, dstW, dstH, part);
  for (int r = 0; r < part.h; ++r)
    s.row(r, reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out) + size_t(r) * size_t(outPitch)));
}

bool clippedStretch(const SDL_Rect& src, const SDL_Rect& dst, int texW, int texH, const SDL_Rect& clip,
                    SDL_Rect& finalSrc, SDL_Rect& finalDst) {
  // SDL works in doubles: the destination is cut to the clip, the source by the same share,
  // and both are rounded to whole pixels afterwards.
  const double sw = double(dst.w) / src.w, sh = double(dst.h) / src.h;
  double sx0 = src.x, sy0 = src.y, sx1 = sx0 + src.w, sy1 = sy0 + src.h;
  double dx0 = dst.x - clip.x, dy0 = dst.y - clip.y;
  double dx1 = dx0 + dst.w, dy1 = dy0 + dst.h;
  if (dx0 < 0) sx0 -= dx0 / sw, dx0 = 0;
  if (dx1 > clip.w) sx1 -= (dx1 - clip.w) / sw, dx1 = clip.w;
  if (dy0 < 0) sy0 -= dy0 / sh, dy0 = 0;
  if (dy1 > clip.h) sy1 -= (dy1 - clip.h) / sh, dy1 = clip.h;
  dx0 += clip.x, dx1 += clip.x, dy0 += clip.y, dy1 += clip.y;
  SDL_Rect s{int(std::round(sx0)), int(std::round(sy0)), int(std::round(sx1 - sx0)), int(std::round(sy1 - sy0))};
  SDL_Rect d{int(std::round(dx0)), int(std::round(dy0)), int(std::round(dx1 - dx0)), int(std::round(dy1 - dy0))};
  const SDL_Rect whole{0, 0, texW, texH};
  auto cut = [](const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    return SDL_Rect{x0, y0, std::min(a.x + a.w, b.x + b.w) - x0, std::min(a.y + a.h, b.y + b.h) - y0};
  };
  finalSrc = cut(s, whole);
  finalDst = cut(d, clip);
  return finalDst.w > 0 && finalDst.h > 0 && finalSrc.w > 0 && finalSrc.h > 0;
}

}  // namespace eng
