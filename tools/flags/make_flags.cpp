// make_flags: the leaderboard's country flags, "48/<code>.png", from Debian's famfamfam flags.
// Each small flag is enlarged by one whole factor for the whole set (pixels stay crisp and every
// flag keeps the same scale), then centred on a transparent 48 x 48 canvas.
//
//   make_flags SOURCE_DIR OUT_DIR
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kSide = 48;

// Country flags are named by their two-letter code; the set's other pictures are regions.
bool isCountryCode(const fs::path& p) {
  std::string stem = p.stem().string();
  return p.extension() == ".png" && stem.size() == 2 && std::islower(static_cast<unsigned char>(stem[0])) &&
         std::islower(static_cast<unsigned char>(stem[1]));
}

SDL_Surface* loadRgba(const fs::path& p) {
  SDL_Surface* raw = IMG_Load(p.c_str());
  if (!raw) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_flags SOURCE_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path src = argv[1], out = fs::path(argv[2]) / "48";
  std::vector<fs::path> flags;
  for (auto& e : fs::directory_iterator(src))
    if (isCountryCode(e.path())) flags.push_back(e.path());
  std::sort(flags.begin(), flags.end());
  if (flags.empty()) {
    std::fprintf(stderr, "make_flags: no flags in %s\n", src.c_str());
    return 1;
  }

  std::vector<SDL_Surface*> images;
  int factor = kSide;
  for (auto& f : flags) {
    SDL_Surface* s = loadRgba(f);
    if (!s) {
      std::fprintf(stderr, "make_flags: cannot read %s: %s\n", f.c_str(), IMG_GetError());
      return 1;
    }
    factor = std::min(factor, kSide / std::max(s->w, s->h));
    images.push_back(s);
  }
  if (factor < 1) {
    std::fprintf(stderr, "make_flags: a flag is larger than %d pixels\n", kSide);
    return 1;
  }

  fs::create_directories(out);
  int failed = 0;
  for (size_t i = 0; i < flags.size(); ++i) {
    SDL_Surface* s = images[i];
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(canvas, nullptr, 0);  // fully transparent
    const int w = s->w * factor, h = s->h * factor;
    const int left = (kSide - w) / 2, top = (kSide - h) / 2;
    SDL_LockSurface(s);
    SDL_LockSurface(canvas);
    for (int y = 0; y < h; ++y) {
      const auto* from = static_cast<const Uint32*>(s->pixels) + (y / factor) * (s->pitch / 4);
      auto* to = static_cast<Uint32*>(canvas->pixels) + (top + y) * (canvas->pitch / 4) + left;
      for (int x = 0; x < w; ++x) to[x] = from[x / factor];
    }
    SDL_UnlockSurface(canvas);
    SDL_UnlockSurface(s);
    fs::path target = out / flags[i].filename();
    if (IMG_SavePNG(canvas, target.c_str()) != 0) {
      std::fprintf(stderr, "make_flags: cannot write %s: %s\n", target.c_str(), IMG_GetError());
      ++failed;
    }
    SDL_FreeSurface(canvas);
    SDL_FreeSurface(s);
  }
  std::printf("make_flags: %zu flags at %dx scale\n", flags.size() - failed, factor);
  return failed ? 1 : 0;
}
