#include "engine/sdl/triangle.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace eng {
namespace {

// Twice the signed area of a, b, c: positive when they turn clockwise on the screen.
int cross(const SDL_Point& a, const SDL_Point& b, int cx, int cy) {
  return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Pixels on a top or left edge belong to the triangle, those on the others to their neighbour.
bool topLeft(const SDL_Point& a, const SDL_Point& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

SDL_Rect cut(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return {a.x, a.y, 0, 0};
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  return {x0, y0, std::min(a.x + a.w, b.x + b.w) - x0, std::min(a.y + a.h, b.y + b.h) - y0};
}

// The source corners as SDL samples them: the texel coordinates run up to the largest corner
// included, so corners on the far edges move one texel in.
void pullIn(SDL_Point* s) {
  const int x0 = std::min({s[0].x, s[1].x, s[2].x}), x1 = std::max({s[0].x, s[1].x, s[2].x});
  const int y0 = std::min({s[0].y, s[1].y, s[2].y}), y1 = std::max({s[0].y, s[1].y, s[2].y});
  for (int i = 0; i < 3; ++i) {
    if (x1 > x0 && s[i].x == x1) --s[i].x;
    if (y1 > y0 && s[i].y == y1) --s[i].y;
  }
}

}  // namespace

bool triangleInside(const TexturedTriangle& t, int texW, int texH) {
  SDL_Point s[3] = {t.src[0], t.src[1], t.src[2]};
  pullIn(s);
  for (const auto& p : s)
    if (p.x < 0 || p.y < 0 || p.x >= texW || p.y >= texH) return false;
  return true;
}

bool triangleOverflows(const TexturedTriangle& t) {
  const long long area = std::llabs(cross(t.dst[0], t.dst[1], t.dst[2].x, t.dst[2].y));
  SDL_Point s[3] = {t.src[0], t.src[1], t.src[2]};
  pullIn(s);
  const long long most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
  const long long x = area * s[2].x, y = area * s[2].y;
  return x > most || x < least || y > most || y < least;
}

bool triangleExact(const TexturedTriangle& t, int texW, int texH) {
  return triangleInside(t, texW, texH) && !triangleOverflows(t);
}

void drawTriangle(TexturedTriangle t, const void* pixels, int pitch, const Channels& sc, SDL_Surface* screen,
                  const Channels& dc, const SDL_Rect& clip, SDL_Color mod, bool blended, std::vector<uint32_t>& run) {
  const SDL_Point *d0 = &t.dst[0], *d1 = &t.dst[1], *d2 = &t.dst[2];
  int area = cross(*d0, *d1, d2->x, d2->y);
  if (area == 0) return;
  pullIn(t.src);
  // The pixels of the bounding box (half pixels cut to whole), on the screen and in the clip.
  const int minX = std::min({d0->x, d1->x, d2->x}), maxX = std::max({d0->x, d1->x, d2->x});
  const int minY = std::min({d0->y, d1->y, d2->y}), maxY = std::max({d0->y, d1->y, d2->y});
  SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
  box = cut(cut(box, {0, 0, screen->w, screen->h}), clip);
  if (box.w <= 0 || box.h <= 0) return;
  const bool clockwise = area > 0;
  area = std::abs(area);
  int stepX0 = (d1->y - d2->y) * 2, stepX1 = (d2->y - d0->y) * 2, stepX2 = (d0->y - d1->y) * 2;
  int stepY0 = (d2->x - d1->x) * 2, stepY1 = (d0->x - d2->x) * 2, stepY2 = (d1->x - d0->x) * 2;
  // Edge functions at the centre of the box's first pixel.
  const int px = box.x * 2 + 1, py = box.y * 2 + 1;
  int row0 = cross(*d1, *d2, px, py), row1 = cross(*d2, *d0, px, py), row2 = cross(*d0, *d1, px, py);
  if (!clockwise) {
    stepX0 = -stepX0, stepX1 = -stepX1, stepX2 = -stepX2;
    stepY0 = -stepY0, stepY1 = -stepY1, stepY2 = -stepY2;
    row0 = -row0, row1 = -row1, row2 = -row2;
  }
  const int bias0 = topLeft(*d1, *d2, clockwise) ? 0 : -1;
  const int bias1 = topLeft(*d2, *d0, clockwise) ? 0 : -1;
  const int bias2 = topLeft(*d0, *d1, clockwise) ? 0 : -1;
  // A covered pixel's texel: its weights times the corners, divided by the area and cut.
  const SDL_Point *s0 = &t.src[0], *s1 = &t.src[1], *s2 = &t.src[2];
  const int64_t ux0 = s0->x - s2->x, ux1 = s1->x - s2->x, uy0 = s0->y - s2->y, uy1 = s1->y - s2->y;
  const int64_t baseX = int64_t(s2->x) * area, baseY = int64_t(s2->y) * area;
  const ModulatedBlend blend(mod);
  // Unblended, each texel's channels are modulated and put where the screen keeps them.
  const bool plainCopy = sc.r == dc.r && sc.g == dc.g && sc.b == dc.b && sc.a == dc.a && mod.r == 255 &&
                         mod.g == 255 && mod.b == 255 && mod.a == 255;
  auto put = [&](uint32_t* to, int count) {
    if (blended) {
      blend.row(run.data(), sc, to, dc, count);
    } else if (plainCopy) {
      std::copy(run.data(), run.data() + count, to);
    } else {
      for (int i = 0; i < count; ++i) {
        const uint32_t s = run[size_t(i)];
        const uint32_t r = ((s >> sc.r) & 255) * mod.r / 255, g = ((s >> sc.g) & 255) * mod.g / 255;
        const uint32_t b = ((s >> sc.b) & 255) * mod.b / 255, a = ((s >> sc.a) & 255) * mod.a / 255;
        to[i] = r << dc.r | g << dc.g | b << dc.b | a << dc.a;
      }
    }
  };
  const auto* src = static_cast<const uint8_t*>(pixels);
  run.resize(size_t(box.w));
  for (int y = 0; y < box.h; ++y) {
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) + size_t(box.y + y) * size_t(screen->pitch)) + box.x;
    int w0 = row0, w1 = row1, w2 = row2;
    int start = -1, n = 0;
    for (int x = 0; x < box.w; ++x, w0 += stepX0, w1 += stepX1, w2 += stepX2) {
      if (w0 + bias0 >= 0 && w1 + bias1 >= 0 && w2 + bias2 >= 0) {
        const int sx = int((w0 * ux0 + w1 * ux1 + baseX) / area);
        const int sy = int((w0 * uy0 + w1 * uy1 + baseY) / area);
        if (start < 0) start = x;
        run[size_t(n++)] = reinterpret_cast<const uint32_t*>(src + size_t(sy) * size_t(pitch))[sx];
      } else if (n > 0) {
        put(dst + start, n);
        start = -1, n = 0;
      }
    }
    if (n > 0) put(dst + start, n);
    row0 += stepY0, row1 += stepY1, row2 += stepY2;
  }
}

}  // namespace eng
