#include "engine/sdl/present.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace eng {

std::unique_ptr<SubBufferPresenter> SubBufferPresenter::make(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strcmp(info.name, "opengl") != 0) return nullptr;
  const char* video = SDL_GetCurrentVideoDriver();
  if (!video || std::strcmp(video, "x11") != 0) return nullptr;
  // The renderer made its context current on the window when it was created.
  using QueryExtensions = const char* (*)(void*, int);
  using CurrentContext = void* (*)();
  using QueryContext = int (*)(void*, void*, int, int*);
  using GetString = const unsigned char* (*)(unsigned);
  auto queryExtensions = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  auto currentContext = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
  auto queryContext = reinterpret_cast<QueryContext>(SDL_GL_GetProcAddress("glXQueryContext"));
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  auto p = std::unique_ptr<SubBufferPresenter>(new SubBufferPresenter);
  p->r_ = r;
  p->copy_ = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
  p->display_ = reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
  p->drawable_ = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
  p->flush_ = reinterpret_cast<Flush>(SDL_GL_GetProcAddress("glFlush"));
  if (!queryExtensions || !currentContext || !queryContext || !getString || !p->copy_ || !p->display_ ||
      !p->drawable_ || !p->flush_)
    return nullptr;
  void* display = p->display_();
  void* context = currentContext();
  if (!display || !context || !p->drawable_()) return nullptr;
  constexpr int kGlxScreen = 0x800C;
  int screen = 0;
  if (queryContext(display, context, kGlxScreen, &screen) != 0) return nullptr;
  const char* ext = queryExtensions(display, screen);
  if (!ext) return nullptr;
  std::string list = std::string(" ") + ext + " ";
  if (list.find(" GLX_MESA_copy_sub_buffer ") == std::string::npos) return nullptr;
  // Only where the GL rasterises on the processor: a graphics card draws a whole frame for next
  // to nothing, and its swap waits for the display's refresh, which a copy does not.
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  if (!name) return nullptr;
  std::string rasteriser = reinterpret_cast<const char*>(name);
  if (rasteriser.find("llvmpipe") == std::string::npos && rasteriser.find("softpipe") == std::string::npos &&
      rasteriser.find("swrast") == std::string::npos)
    return nullptr;
  return p;
}

void SubBufferPresenter::show(const std::vector<SDL_Rect>& boxes, int outH) {
  SDL_RenderFlush(r_);
  void* display = display_();
  unsigned long drawable = drawable_();
  if (!display || !drawable) return;
  flush_();
  // The GL counts rows from the bottom of the window.
  for (const SDL_Rect& b : boxes)
    if (b.w > 0 && b.h > 0) copy_(display, drawable, b.x, outH - b.y - b.h, b.w, b.h);
}

}  // namespace eng
