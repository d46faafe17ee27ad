// The change into the question round with its first drawing (headless, software renderer): on a
// fresh program, where every picture and sound of the round is decoded for the first time, and on
// a return to the round after the board, where the pictures kept from the first visit serve.
//
//   bench_scene_change [--res DIR] [benchmark flags]
#include <filesystem>
#include <string>

#include "bench_main.h"
#include "core/device.h"
#include "core/startup.h"
#include "engine/app.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

fs::path freshDocs(const char* what) {
  fs::path p = fs::temp_directory_path() / (std::string("palviron-bench-") + what);
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

eng::AppOptions options(const fs::path& docs) {
  eng::AppOptions o;
  o.headless = true;
  o.resourceDir = benchResourceDir;
  o.documentsDir = docs;
  return o;
}

// A save with a plain question round in play at AZTEC, built once by a first start.
const fs::path& preparedSave() {
  static fs::path docs = [] {
    eng::setLogQuiet(true);
    fs::path d = freshDocs("scene-change-save");
    eng::App app(options(d));
    core::startUp(app);
    for (int i = 0; i < 1000 && app.scenes().currentName() != "logoScreen"; ++i) app.step();
    core::releaseDevice();
    eng::Json gd = app.files().loadTable("gamedata.json").value_or(eng::Json::object());
    gd.merge_patch(eng::Json::parse(R"({"difficultyLevel": 1, "level": 13, "multiDiff": 1, "startingPlayers": 1,
      "numberOfPlayers": 1, "player1": true, "player2": false, "player3": false, "player4": false,
      "currentlyPlaying": 1, "inPlay": true, "firstGame": false, "firstQ": true,
      "lives": [5, 3, 3, 3], "Pass": [5, 2, 2, 2], "clue": [3, 1, 1, 1], "timeRewind": [3, 1, 1, 1]})"));
    app.files().saveTable("gamedata.json", gd);
    return d;
  }();
  return docs;
}

// One frame that enters `scene`, and its drawing.
void enterAndDraw(eng::App& app, const std::string& scene) {
  app.gotoScene(scene);
  app.step();
  app.draw();
}

void EnterQuestionRoundFresh(benchmark::State& state) {
  const fs::path& save = preparedSave();
  for (auto _ : state) {
    state.PauseTiming();
    fs::path docs = freshDocs("scene-change");
    fs::copy(save, docs, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    {
      eng::App app(options(docs));
      app.draw();  // the renderer is made outside the measure
      state.ResumeTiming();
      enterAndDraw(app, "questionRound");
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(EnterQuestionRoundFresh)->Unit(benchmark::kMillisecond);

void ReturnToQuestionRound(benchmark::State& state) {
  fs::path docs = freshDocs("scene-change-return");
  fs::copy(preparedSave(), docs, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  eng::App app(options(docs));
  enterAndDraw(app, "questionRound");
  for (auto _ : state) {
    state.PauseTiming();
    enterAndDraw(app, "levelScreen");
    state.ResumeTiming();
    enterAndDraw(app, "questionRound");
  }
}
BENCHMARK(ReturnToQuestionRound)->Unit(benchmark::kMillisecond);

}  // namespace

PALVIRON_BENCHMARK_MAIN();
