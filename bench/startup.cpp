// Start-up to the first frame of the logo screen, on the virtual clock: a first start (all nine
// content kinds converted, the three tables built and saved after the wait) and a later start
// (the content update of an existing save).
//
//   bench_startup [--res DIR] [benchmark flags]
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/device.h"
#include "core/platform.h"
#include "core/startup.h"
#include "engine/app.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

std::string resourceDir = PALVIRON_RES_DIR;

fs::path freshDocs(const char* what) {
  fs::path p = fs::temp_directory_path() / (std::string("palviron-bench-") + what);
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// Runs start-up on a headless app over `docs` until the logo screen has drawn its first frame;
// returns the frames it took.
long runToLogo(const fs::path& docs) {
  eng::AppOptions opts;
  opts.headless = true;
  opts.resourceDir = resourceDir;
  opts.documentsDir = docs;
  eng::App app(opts);
  core::startUp(app);
  long frames = 0;
  while (app.scenes().currentName() != "logoScreen" && frames < 1000) {
    app.step();
    ++frames;
  }
  app.step();  // the logo screen's first frame
  core::releaseDevice();
  return frames + 1;
}

void FirstStart(benchmark::State& state) {
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::path docs = freshDocs("first");
    state.ResumeTiming();
    frames = runToLogo(docs);
  }
  state.counters["frames"] = double(frames);
}

void LaterStart(benchmark::State& state) {
  fs::path prepared = freshDocs("prepared");
  runToLogo(prepared);
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::path docs = freshDocs("later");
    fs::copy(prepared, docs, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    state.ResumeTiming();
    frames = runToLogo(docs);
  }
  state.counters["frames"] = double(frames);
}

BENCHMARK(FirstStart)->Unit(benchmark::kMillisecond);
BENCHMARK(LaterStart)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--res") == 0 && i + 1 < argc) {
      resourceDir = argv[++i];
      continue;
    }
    args.push_back(argv[i]);
  }
  int n = int(args.size());
  eng::setLogQuiet(true);
  benchmark::Initialize(&n, args.data());
  if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
