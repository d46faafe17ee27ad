// A blended picture drawn through a triangle, made here exactly as SDL's software renderer makes
// it, and several times faster.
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

// Whether `blendTriangle` makes this triangle of a picture of texW x texH as SDL does (SDL's
// texel arithmetic overflows for very large triangles, and reads outside the picture then).
bool triangleExact(const TexturedTriangle& t, int texW, int texH);

// Blends the triangle of the picture `pixels` (rows `pitch` bytes apart, channels `sc`) onto
// `screen` (channels `dc`) inside `clip`, modulated by `mod`. `run` is scratch space.
void blendTriangle(TexturedTriangle t, const void* pixels, int pitch, const Channels& sc, SDL_Surface* screen,
                   const Channels& dc, const SDL_Rect& clip, SDL_Color mod, std::vector<uint32_t>& run);

}  // namespace eng
