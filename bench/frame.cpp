// One frame of 300 display objects (pictures, text, shapes) updated and drawn headless at
// 1422 x 800, against the same draws issued straight to SDL without the display tree.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "bench_main.h"
#include "engine/app.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"

namespace {

// Measures what the engine's display tree adds to a frame by drawing one set of objects twice,
// once as stage objects and once through plain SDL calls. Both benchmarks build their own
// temporary resources, use the same position formulas and the same per-frame drift, and render in
// software. Setup such as loading pictures and rendering text for the SDL side stays outside the
// timed loops. A change to the object mix, sizes or motion on one side has to be repeated on the
// other, or the times stop being comparable.
constexpr int kObjects = 300;

// Temporary directory holding one font and four flat-coloured 96 x 96 pictures, removed with
// everything in it on destruction. mkdtemp rewrites the X's in place, so the template has to be a
// writable array.
struct Resources {
  std::filesystem::path dir;
  Resources() {
    char tmpl[] = "/tmp/palviron-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::copy_file("/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf", dir / "Helsinki.otf");
    std::filesystem::create_directories(dir / "images");
    for (int i = 0; i < 4; ++i) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 60 * i, 120, 200 - 40 * i, 255));
      IMG_SavePNG(s, (dir / ("images/p" + std::to_string(i) + ".png")).c_str());
      SDL_FreeSurface(s);
    }
  }
  ~Resources() { std::filesystem::remove_all(dir); }
};

eng::AppOptions options(const std::filesystem::path& res, const std::filesystem::path& docs) {
  eng::AppOptions o;
  o.headless = true;
  o.resourceDir = res;
  o.documentsDir = docs;
  o.screenWidth = 1422;
  o.screenHeight = 800;
  return o;
}

void BM_DisplayTreeFrame(benchmark::State& state) {
  // Declared before the app so that it is destroyed after it: the app's documents directory lies
  // inside this one.
  Resources res;
  eng::App app(options(res.dir, res.dir / "docs"));
  auto& stage = app.stage();
  std::vector<eng::Ref<eng::DisplayObject>> objs;
  for (int i = 0; i < kObjects; ++i) {
    // The multipliers scatter the objects repeatably over x 40 to 1379 and y 40 to 759. Object 14
    // gets x = 40 + 1358 % 1340 = 58 and y = 40 + 742 % 720 = 62.
    double x = 40 + (i * 97) % 1340, y = 40 + (i * 53) % 720;
    switch (i % 3) {
      case 0: objs.push_back(stage.image("images/p" + std::to_string(i % 4) + ".png", {.w = 96, .h = 96, .x = x, .y = y})); break;
      case 1: objs.push_back(stage.text({.text = "SCORE " + std::to_string(i), .x = x, .y = y, .size = 28})); break;
      default: objs.push_back(stage.rect({.w = 80, .h = 40, .x = x, .y = y, .fill = {0.9f, 0.7f, 0.2f, 1}})); break;
    }
  }
  double t = 0;
  // Draws once before timing, so that first-draw work does not count towards the first iteration.
  app.draw();
  for (auto _ : state) {
    t += 1;
    for (int i = 0; i < kObjects; ++i) {
      objs[i]->x += std::sin(t + i) * 0.5;
      if (i % 10 == 0) objs[i]->rotation = std::fmod(t + i, 360.0);  // a few objects turn
    }
    app.step();
    app.draw();
  }
}
// PALVIRON_BENCH_ITERS fixes the iteration count, so that instruction counts under callgrind
// (repeatable, unlike time on a shared machine) can be compared per frame.
benchmark::internal::Benchmark* fixed(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond);
  if (const char* n = std::getenv("PALVIRON_BENCH_ITERS")) b->Iterations(std::atoi(n));
  return b;
}

// The lambda drops the pointer `fixed` returns, because Apply takes a function returning void.
BENCHMARK(BM_DisplayTreeFrame)->Apply([](benchmark::internal::Benchmark* b) { fixed(b); });

// The same pictures, text and rectangles drawn straight through SDL with its cheapest calls.
void BM_DirectSdlFrame(benchmark::State& state) {
  Resources res;
  // The same renderer settings as the app's, so the difference is what the layer costs.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The software renderer draws into this surface, so the surface must outlive it.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1422, 800, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  TTF_Init();
  TTF_Font* font = TTF_OpenFont((res.dir / "Helsinki.otf").c_str(), 28);
  // Owns the textures. The 100 picture objects share four of them, so freeing through the objects
  // would destroy each one many times.
  std::vector<SDL_Texture*> pics, texts;
  for (int i = 0; i < 4; ++i) {
    SDL_Surface* s = IMG_Load((res.dir / ("images/p" + std::to_string(i) + ".png")).c_str());
    pics.push_back(SDL_CreateTextureFromSurface(r, s));
    SDL_FreeSurface(s);
  }
  struct Obj { int kind; double x, y, rot; SDL_Texture* tex; int w, h; };
  std::vector<Obj> objs;
  for (int i = 0; i < kObjects; ++i) {
    Obj o{i % 3, 40.0 + (i * 97) % 1340, 40.0 + (i * 53) % 720, 0, nullptr, 0, 0};
    if (o.kind == 0) { o.tex = pics[i % 4]; o.w = o.h = 96; }
    if (o.kind == 1) {
      // Text is rendered once, here, and each frame only copies the texture. The size is read
      // before the surface is freed.
      SDL_Surface* s = TTF_RenderUTF8_Blended(font, ("SCORE " + std::to_string(i)).c_str(), {255, 255, 255, 255});
      o.tex = SDL_CreateTextureFromSurface(r, s);
      o.w = s->w;
      o.h = s->h;
      SDL_FreeSurface(s);
      texts.push_back(o.tex);
    }
    if (o.kind == 2) { o.w = 80; o.h = 40; }
    objs.push_back(o);
  }
  double t = 0;
  for (auto _ : state) {
    t += 1;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < kObjects; ++i) {
      auto& o = objs[i];
      o.x += std::sin(t + i) * 0.5;
      if (i % 10 == 0) o.rot = std::fmod(t + i, 360.0);
      // x and y are the centre, SDL wants the top left corner: an 80 x 40 box centred on (100, 60)
      // starts at (60, 40).
      SDL_FRect d{float(o.x - o.w / 2.0), float(o.y - o.h / 2.0), float(o.w), float(o.h)};
      if (o.kind == 2) {
        // The tree's fill of 0.9, 0.7, 0.2 in bytes, to within rounding.
        SDL_SetRenderDrawColor(r, 230, 178, 51, 255);
        SDL_RenderFillRectF(r, &d);
      } else if (o.rot != 0) {
        // Turned: two textured triangles, cheaper than a turned copy on the software renderer.
        double c = std::cos(o.rot * M_PI / 180), sn = std::sin(o.rot * M_PI / 180);
        double hx = o.w / 2.0, hy = o.h / 2.0;
        const double pts[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k) {
          // Turns each corner about the centre, clockwise on screen because y grows downwards. At
          // 90 degrees the top left corner of a picture, (-48, -48), lands at (48, -48), the top
          // right.
          v[k].position = {float(o.x + c * pts[k][0] - sn * pts[k][1]), float(o.y + sn * pts[k][0] + c * pts[k][1])};
          v[k].color = {255, 255, 255, 255};
          v[k].tex_coord = {uv[k][0], uv[k][1]};
        }
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, o.tex, v, 4, idx, 6);
      } else {
        SDL_RenderCopyF(r, o.tex, nullptr, &d);
      }
    }
    benchmark::DoNotOptimize(target->pixels);
  }
  // Textures go before the renderer they belong to, and the renderer before its target surface.
  for (auto* tx : pics) SDL_DestroyTexture(tx);
  for (auto* tx : texts) SDL_DestroyTexture(tx);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_DirectSdlFrame)->Apply([](benchmark::internal::Benchmark* b) { fixed(b); });

}  // namespace

PALVIRON_BENCHMARK_MAIN();
