#include "engine/fonts.h"

#include <SDL_ttf.h>

#include "engine/log.h"

namespace eng {

Fonts::Fonts(std::filesystem::path resourceDir) : resDir_(std::move(resourceDir)) {
  if (!TTF_WasInit() && TTF_Init() != 0) logError(std::string("TTF_Init: ") + TTF_GetError());
}

Fonts::~Fonts() {
  for (auto& [key, f] : open_) TTF_CloseFont(f);
}

TTF_Font* Fonts::get(const std::string& name, int px) {
  px = std::max(1, px);
  auto key = std::make_pair(name, px);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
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

}  // namespace eng
