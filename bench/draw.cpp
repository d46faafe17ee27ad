// A steady frame of the busiest scenes (the menu, the board, the question round, the box game, a
// treasure map) drawn headless by the software renderer at 1422 x 800, against one blended copy
// of a full-screen picture made by the same renderer in the same run. Each scene is entered over
// the save its end-to-end script prepares and left to settle; then every iteration steps one
// frame and draws it, and a blended copy of the backdrop onto a screen of the same size is timed
// beside it. The counters give the medians and `ratio`: what a steady frame costs in blended
// screen copies (the goal is at most 1).
//
//   bench_draw [--res DIR] [benchmark flags]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_main.h"
#include "core/device.h"
#include "core/startup.h"
#include "engine/app.h"
#include "engine/entry.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPrepDir = fs::path(PALVIRON_SOURCE_DIR) / "tests/e2e/prep";

eng::AppOptions options(const fs::path& docs) {
  eng::AppOptions o;
  o.headless = true;
  o.resourceDir = benchResourceDir;
  o.documentsDir = docs;
  o.screenWidth = 1422;
  o.screenHeight = 800;
  return o;
}

// The documents a script's --prepare makes: a first start's save with the file's tables merged.
fs::path preparedDocs(const std::string& prep) {
  static fs::path firstStart = [] {
    eng::setLogQuiet(true);
    fs::path d = fs::temp_directory_path() / "palviron-bench-draw-first";
    fs::remove_all(d);
    fs::create_directories(d);
    eng::App app(options(d));
    core::startUp(app);
    for (int i = 0; i < 1000 && app.scenes().currentName() != "logoScreen"; ++i) app.step();
    core::releaseDevice();
    return d;
  }();
  fs::path d = fs::temp_directory_path() / ("palviron-bench-draw-" + prep);
  fs::remove_all(d);
  fs::copy(firstStart, d, fs::copy_options::recursive);
  eng::App app(options(d));
  std::ifstream in(kPrepDir / prep);
  eng::Json patch = eng::Json::parse(in);
  for (const char* name : {"gamedata", "players", "currentTotals"}) {
    if (!patch.contains(name)) continue;
    std::string table = std::string(name) + ".json";
    eng::Json t = app.files().loadTable(table).value_or(eng::Json::object());
    t.merge_patch(patch[name]);
    app.files().saveTable(table, t);
  }
  return d;
}

// One blended copy of a full-screen backdrop onto a screen of the content size, as every picture
// was drawn before opaque ones were told apart: the unit a frame's cost is given in.
class BlendedCopy {
 public:
  BlendedCopy() {
    screen_ = SDL_CreateRGBSurfaceWithFormat(0, 1422, 800, 32, SDL_PIXELFORMAT_RGBA32);
    r_ = SDL_CreateSoftwareRenderer(screen_);
    SDL_Surface* s = IMG_Load((fs::path(benchResourceDir) / "images/backdrop1.png").c_str());
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    tex_ = SDL_CreateTextureFromSurface(r_, c);
    SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
    w_ = c->w;
    h_ = c->h;
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
  }
  ~BlendedCopy() {
    SDL_DestroyTexture(tex_);
    SDL_DestroyRenderer(r_);
    SDL_FreeSurface(screen_);
  }
  double ms() {
    auto t0 = std::chrono::steady_clock::now();
    SDL_Rect d{(1422 - w_) / 2, (800 - h_) / 2, w_, h_};
    SDL_RenderCopy(r_, tex_, nullptr, &d);
    SDL_RenderFlush(r_);
    benchmark::DoNotOptimize(screen_->pixels);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }

 private:
  SDL_Surface* screen_ = nullptr;
  SDL_Renderer* r_ = nullptr;
  SDL_Texture* tex_ = nullptr;
  int w_ = 0, h_ = 0;
};

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void SteadyFrame(benchmark::State& state, const std::string& scene, const std::string& prep) {
  fs::path docs = preparedDocs(prep);
  std::vector<double> frames, copies;
  {
    eng::App app(options(docs));
    eng::sceneEntry()(app);
    app.gotoScene(scene);
    app.step();
    app.draw();
    // The scene's entry (fades, slides, the first decoding) is over after a few seconds.
    for (int i = 0; i < 150; ++i) {
      app.step();
      app.draw();
    }
    BlendedCopy copy;
    for (auto _ : state) {
      auto t0 = std::chrono::steady_clock::now();
      app.step();
      app.draw();
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      state.SetIterationTime(ms / 1000);
      frames.push_back(ms);
      copies.push_back(copy.ms());
    }
    state.counters["frame_ms"] = median(frames);
    state.counters["blended_copy_ms"] = median(copies);
    state.counters["ratio"] = median(frames) / std::max(1e-9, median(copies));
    state.SetLabel(app.scenes().currentName());
  }
  core::releaseDevice();
}

void Apply(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);
}

BENCHMARK_CAPTURE(SteadyFrame, menu, "menu", "menu-one-player.json")->Apply(Apply);
BENCHMARK_CAPTURE(SteadyFrame, board, "levelScreen", "board-aztec.json")->Apply(Apply);
BENCHMARK_CAPTURE(SteadyFrame, questionRound, "questionRound", "question-plain.json")->Apply(Apply);
BENCHMARK_CAPTURE(SteadyFrame, boxGame, "boxRound", "box-aztec.json")->Apply(Apply);
BENCHMARK_CAPTURE(SteadyFrame, treasureMap, "treasureMap", "maps-aztec.json")->Apply(Apply);

}  // namespace

PALVIRON_BENCHMARK_MAIN();
