// The software renderer's stretched copy, computed for the visible part only.
//
// SDL's software renderer stretches a picture with linear filtering by fixed-point source
// positions that follow from the whole source and destination sizes, so a stretch cut by a clip
// places its pixels differently, and one reaching past the screen edge is first made whole in a
// temporary the full destination size. These functions give exactly the pixels SDL would, for
// any part of the destination: the same positions, weights and rounding, computed for the rows
// and columns asked for only.
#pragma once
#include <SDL_rect.h>

#include <cstdint>
#include <vector>

namespace eng {

// Whether `stretchLinearPart` can make a stretch of these sizes the way SDL does (SDL refuses
// sizes past 65535; the positions must fit SDL's 32-bit steps).
bool stretchable(int srcW, int srcH, int dstW, int dstH);

// The linear stretch of a 32-bit picture of srcW x srcH (rows `srcPitch` bytes apart) to
// dstW x dstH, made row by row for the part `part` of the destination (which lies inside it).
class LinearStretch {
 public:
  LinearStretch(const void* src, int srcPitch, int srcW, int srcH, int dstW, int dstH, const SDL_Rect& part);
  // Row `r` of the part (0 for its top row), part.w pixels.
  void row(int r, uint32_t* out);

 private:
  struct Tap {
    int i0, i1, frac;
  };
  const uint8_t* src_;
  int srcPitch_, lo_ = 0;
  SDL_Rect part_;
  std::vector<Tap> cols_, rows_;
  std::vector<uint16_t> mixed_;
};

// The pixels `part` (in destination pixels) of the linear stretch of a 32-bit picture of
// srcW x srcH (rows `srcPitch` bytes apart) to dstW x dstH, written to `out` (rows `outPitch`
// bytes apart, part.w x part.h pixels). `part` lies inside the destination.
void stretchLinearPart(const void* src, int srcPitch, int srcW, int srcH, int dstW, int dstH, const SDL_Rect& part,
                       void* out, int outPitch);

// What SDL's scaled blit of `src` (in a picture of texW x texH) to `dst` stretches when the
// target's clip is `clip`: the source and destination rectangles after its own clipping, in
// which the clipped edges are rounded. False when it draws nothing.
bool clippedStretch(const SDL_Rect& src, const SDL_Rect& dst, int texW, int texH, const SDL_Rect& clip,
                    SDL_Rect& finalSrc, SDL_Rect& finalDst);

}  // namespace eng
