// Showing parts of an OpenGL window's back buffer without swapping it.
//
// A swap leaves the back buffer undefined, so a window shown by swapping must be drawn whole
// whenever anything in it changed. Where the GL can copy a part of the back buffer to the window
// instead (GLX_MESA_copy_sub_buffer), the back buffer is never swapped and keeps the drawn frame:
// the next drawing redraws only the boxes that changed, scissored, which on the GL gives the very
// pixels a whole drawing would, and shows just those boxes. Used where the GL draws on the
// processor (llvmpipe and the like, as under a virtual X server), where a whole drawing is dear.
#pragma once
#include <memory>
#include <vector>

#include <SDL_render.h>

namespace eng {

class SubBufferPresenter {
 public:
  // A presenter for the window of `r`, or nullptr where the renderer, the video driver or the GL
  // cannot do it (the window is then drawn whole and swapped).
  static std::unique_ptr<SubBufferPresenter> make(SDL_Renderer* r);
  // Shows the boxes (output pixels, top-left origin) of the back buffer in the window. The
  // renderer's commands are flushed first.
  void show(const std::vector<SDL_Rect>& boxes, int outH);

 private:
  SDL_Renderer* r_ = nullptr;
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
  using CurrentDisplay = void* (*)();
  using CurrentDrawable = unsigned long (*)();
  CopySubBuffer copy_ = nullptr;
  CurrentDisplay display_ = nullptr;
  CurrentDrawable drawable_ = nullptr;
  using Flush = void (*)();
  Flush flush_ = nullptr;
};

}  // namespace eng
