// A picture drawn through a triangle, made here exactly as SDL's software renderer makes it, and
// several times faster; for triangles so large that SDL's arithmetic overflows, made correctly.
//
// SDL rasterises a textured triangle by edge functions in half pixels with a top-left rule,
// finds each covered pixel's texel by its barycentric weights (cut to whole texels), and blends
// it through its general per-pixel blitter. This does the same: the same pixels, the same texels,
// the blend of blend.h, a row's covered run at a time.
#pragma once
#include <SDL_rect.h>
#include <SDL_surface.h>

#include <cstdint>
#include <vector>

#include "engine/sdl/blend.h"

namespace eng {

// One triangle as SDL's software renderer queues it: destination corners in half pixels
// (whole pixels cut from the vertex positions, then doubled), source corners in texels.
struct TexturedTriangle {
  SDL_Point dst[3], src[3];
};

// Whether the triangle's texel corners, as SDL samples them, lie inside a picture of texW x texH.
bool triangleInside(const TexturedTriangle& t, int texW, int texH);

// Whether SDL's texel arithmetic overflows for this triangle: it keeps the last source corner
// times twice the triangle's area in an int, so for a large turned picture the texel coordinates
// wrap and SDL reads outside the picture. `drawTriangle` keeps that product in 64 bits and
// samples inside the picture; SDL's result there is wrong, so it is not matched.
bool triangleOverflows(const TexturedTriangle& t);

// Whether `drawTriangle` makes this triangle as SDL does: inside the picture and not overflowing.
bool triangleExact(const TexturedTriangle& t, int texW, int texH);

// Draws the triangle of the picture `pixels` (rows `pitch` bytes apart, channels `sc`) onto
// `screen` (channels `dc`) inside `clip`, modulated by `mod`: blended, or unblended (each
// texel's colour and alpha times the modulation / 255, cut, written over the screen's pixel, as
// SDL's unblended triangles are). `run` is scratch space.
void drawTriangle(TexturedTriangle t, const void* pixels, int pitch, const Channels& sc, SDL_Surface* screen,
                  const Channels& dc, const SDL_Rect& clip, SDL_Color mod, bool blended, std::vector<uint32_t>& run);

}  // namespace eng
