// Compares screenshots pixel by pixel: two PNG files, or every PNG of one folder against the
// file of the same name in another. For each pair it prints the largest difference in any
// channel and how many pixels differ at all; it exits 1 when a pair differs by more than the
// allowed channel difference (--tolerance N, default 0), when sizes differ or a file is missing.
// usage: compare_shots [--tolerance N] A B
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Difference {
  bool readable = false, sameSize = false;
  int maxChannel = 0;
  long pixels = 0;
};

SDL_Surface* load(const fs::path& p) {
  SDL_Surface* s = IMG_Load(p.c_str());
  if (!s) return nullptr;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return c;
}

Difference compare(const fs::path& a, const fs::path& b) {
  Difference d;
  SDL_Surface* sa = load(a);
  SDL_Surface* sb = load(b);
  d.readable = sa && sb;
  if (d.readable && sa->w == sb->w && sa->h == sb->h) {
    d.sameSize = true;
    for (int y = 0; y < sa->h; ++y) {
      auto* pa = static_cast<const Uint8*>(sa->pixels) + y * sa->pitch;
      auto* pb = static_cast<const Uint8*>(sb->pixels) + y * sb->pitch;
      for (int x = 0; x < sa->w; ++x) {
        int m = 0;
        for (int k = 0; k < 4; ++k) m = std::max(m, std::abs(int(pa[4 * x + k]) - int(pb[4 * x + k])));
        if (m > 0) ++d.pixels;
        d.maxChannel = std::max(d.maxChannel, m);
      }
    }
  }
  if (sa) SDL_FreeSurface(sa);
  if (sb) SDL_FreeSurface(sb);
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  int tolerance = 0;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--tolerance" && i + 1 < argc) tolerance = std::atoi(argv[++i]);
    else args.push_back(a);
  }
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: compare_shots [--tolerance N] A B (two PNG files or two folders)\n");
    return 2;
  }
  std::vector<std::pair<fs::path, fs::path>> pairs;
  if (fs::is_directory(args[0])) {
    for (const auto& e : fs::directory_iterator(args[0]))
      if (e.path().extension() == ".png") pairs.push_back({e.path(), fs::path(args[1]) / e.path().filename()});
    std::sort(pairs.begin(), pairs.end());
  } else {
    pairs.push_back({args[0], args[1]});
  }
  int failed = 0, equal = 0;
  for (const auto& [a, b] : pairs) {
    Difference d = compare(a, b);
    const char* verdict = !d.readable ? "MISSING" : !d.sameSize ? "SIZE" : d.maxChannel > tolerance ? "DIFFERS" : "ok";
    std::printf("%-8s %-48s max channel difference %3d, pixels differing %ld\n", verdict, a.filename().c_str(),
                d.maxChannel, d.pixels);
    if (!d.readable || !d.sameSize || d.maxChannel > tolerance) ++failed;
    else if (d.pixels == 0) ++equal;
  }
  std::printf("%zu compared: %d equal, %zu within tolerance %d, %d over it\n", pairs.size(), equal,
              pairs.size() - failed - equal, tolerance, failed);
  return failed > 0 ? 1 : 0;
}
