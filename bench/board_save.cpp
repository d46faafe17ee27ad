// The board's saves: what a frame pays for saving `gamedata` and `players` as the board saves them
// (encoded from the typed tables and handed to the table store, which writes, syncs and renames in
// the background), against a plain write, sync and rename of the same bytes on the calling thread.
// The counter "ratio" is the frame's time over the plain time (goal: under 0.1); "background" is
// what the store's writer then took per save pair, waited for outside the frame's timing.
//
//   bench_board_save [--res DIR] [benchmark flags]   (the resources are not read)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_main.h"
#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/files.h"

namespace {

namespace fs = std::filesystem;

// A save as large as a long game makes it: every catchphrase line and long asked lists.
struct Tables {
  core::Gamedata gd;
  core::Players pl;
  Tables() {
    for (int i = 1; i <= 600; ++i) gd.catchphraseData.push_back("A PHRASE OF SOME WORDS NUMBER " + std::to_string(i) + " ");
    for (int i = 1; i <= 400; ++i) {
      gd.easyQuestionsAsked.push_back(i);
      gd.mediumQuestionsAsked.push_back(i);
      gd.CatchphraseAsked.push_back(i);
    }
    for (int k : core::everySlot) pl.treasure[k] = core::List<int>(std::vector<int>(18, 3));
  }
};

fs::path docsDir() {
  fs::path p = fs::temp_directory_path() / "palviron-bench-board-save";
  fs::create_directories(p);
  return p;
}

bool plainWrite(const fs::path& file, const std::string& bytes) {
  fs::path tmp = file;
  tmp += ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  ok = fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  fs::rename(tmp, file, ec);
  return ok && !ec;
}

void boardSave(const Tables& t, const eng::Files& files) {
  t.gd.save(files);
  t.pl.save(files);
}

void plainSave(const fs::path& dir, const std::string& gd, const std::string& pl) {
  plainWrite(dir / "plain-gamedata.json", gd);
  plainWrite(dir / "plain-players.json", pl);
}

void BoardSave(benchmark::State& state) {
  Tables t;
  const fs::path dir = docsDir();
  eng::Files files(dir, dir);
  for (auto _ : state) {
    boardSave(t, files);
    state.PauseTiming();
    files.flush();  // the writer's work is not the frame's
    state.ResumeTiming();
  }
}

// The encoding alone: the part of a save that is the frame's own work.
void Encode(benchmark::State& state) {
  Tables t;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string gd = t.gd.toText(), pl = t.pl.toText();
    bytes = gd.size() + pl.size();
    benchmark::DoNotOptimize(gd);
    benchmark::DoNotOptimize(pl);
  }
  state.counters["bytes"] = double(bytes);
}

void PlainWriteAndRename(benchmark::State& state) {
  Tables t;
  const fs::path dir = docsDir();
  const std::string gd = t.gd.toJson().dump(), pl = t.pl.toJson().dump();
  for (auto _ : state) plainSave(dir, gd, pl);
  state.counters["bytes"] = double(gd.size() + pl.size());
}

// Both in turn, so that the ratio sees the same disk at the same moment.
void Ratio(benchmark::State& state) {
  Tables t;
  const fs::path dir = docsDir();
  eng::Files files(dir, dir);
  const std::string gd = t.gd.toJson().dump(), pl = t.pl.toJson().dump();
  using clock = std::chrono::steady_clock;
  clock::duration board{}, background{}, plain{};
  for (auto _ : state) {
    auto a = clock::now();
    boardSave(t, files);
    auto b = clock::now();
    files.flush();
    auto c = clock::now();
    plainSave(dir, gd, pl);
    auto d = clock::now();
    board += b - a;
    background += c - b;
    plain += d - c;
  }
  const double n = double(state.iterations());
  state.counters["ratio"] = plain.count() > 0 ? double(board.count()) / double(plain.count()) : 0;
  state.counters["frame_us"] = std::chrono::duration<double, std::micro>(board).count() / n;
  state.counters["background_us"] = std::chrono::duration<double, std::micro>(background).count() / n;
  state.counters["plain_us"] = std::chrono::duration<double, std::micro>(plain).count() / n;
}

}  // namespace

BENCHMARK(BoardSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(Encode)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainWriteAndRename)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ratio)->Unit(benchmark::kMicrosecond)->Iterations(200);
PALVIRON_BENCHMARK_MAIN();
