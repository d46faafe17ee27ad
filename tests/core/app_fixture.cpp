/*
 * Writes a 66 by 28 single-colour picture as PNG data, whatever extension the path has, and
 * creates its parent folders first.
 */
#include "app_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

namespace coretest {

void AppDirs::writePicture(const fs::path& p) {
  fs::create_directories(p.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 66, 28, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 170, 60, 255));
  IMG_SavePNG(s, p.c_str());
  SDL_FreeSurface(s);
}

}  // namespace coretest
