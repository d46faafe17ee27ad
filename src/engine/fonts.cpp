/*
 * Opens SDL_ttf fonts by name and pixel size and measures text with them. Open fonts, names that
 * failed and ink boxes are all cached until the object is destroyed; the destructor closes the
 * fonts, so a pointer from get must not be used after that.
 */
#include "engine/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>

#include "engine/log.h"

namespace eng {

Fonts::Fonts(std::filesystem::path resourceDir) : resDir_(std::move(resourceDir)) {
  if (!TTF_WasInit() && TTF_Init() != 0) logError(std::string("TTF_Init: ") + TTF_GetError());
}

Fonts::~Fonts() {
  for (auto& [key, f] : open_) TTF_CloseFont(f);
}

TTF_Font* Fonts::get(const std::string& name, int px) {
  // Sizes below 1 share the entry of size 1.
  px = std::max(1, px);
  auto key = std::make_pair(name, px);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  // Failure is kept by name alone: after one, sizes not already open return null without another
  // look at the disk.
  if (missing_.count(name)) return nullptr;
  for (const char* ext : {".otf", ".ttf"}) {
    auto file = resDir_ / (name + ext);
    if (!std::filesystem::exists(file)) continue;
    if (TTF_Font* f = TTF_OpenFont(file.c_str(), px)) {
      open_[key] = f;
      return f;
    }
  }
  logError("font \"" + name + "\" not found in " + resDir_.string());
  missing_[name] = true;
  return nullptr;
}

int Fonts::width(const std::string& name, int px, const std::string& text) {
  TTF_Font* f = get(name, px);
  if (!f || text.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(f, text.c_str(), &w, &h);
  return w;
}

int Fonts::lineSkip(const std::string& name, int px) {
  TTF_Font* f = get(name, px);
  return f ? TTF_FontLineSkip(f) : px;
}

// The reference stays valid while this object lives, since map nodes do not move and no entry is
// erased.
const Fonts::Ink& Fonts::ink(const std::string& name, int px, const std::string& text) {
  auto key = std::make_tuple(name, px, text);
  if (auto it = inks_.find(key); it != inks_.end()) return it->second;
  Ink ink;
  TTF_Font* f = get(name, px);
  SDL_Surface* s = f && !text.empty() ? TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
  if (s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (rgba) {
      ink.width = rgba->w;
      // The box starts inside out, so the first inked pixel sets all its sides: one pixel at x = 5
      // gives x0 = 5, x1 = 6.
      ink.x0 = rgba->w;
      ink.y0 = rgba->h;
      SDL_LockSurface(rgba);
      for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
          if (row[4 * x + 3] <= 32) continue;  // RGBA32: alpha is the fourth byte
          ink.any = true;
          ink.x0 = std::min(ink.x0, x);
          ink.x1 = std::max(ink.x1, x + 1);
          ink.y0 = std::min(ink.y0, y);
          ink.y1 = std::max(ink.y1, y + 1);
        }
      }
      SDL_UnlockSurface(rgba);
      SDL_FreeSurface(rgba);
    }
  }
  // Blanks leave the starts at the far edges; this makes the box empty at 0 but keeps the width.
  if (!ink.any) ink.x0 = ink.y0 = 0;
  return inks_.emplace(key, ink).first->second;
}

}  // namespace eng
