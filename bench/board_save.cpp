// The board's saves: `gamedata` and `players` saved as the board saves them (encoded from the typed
// tables, then written through the table store: temporary file, flush to disk, rename), against a
// plain write-and-rename of the same bytes with the same flush. The counter "ratio" is the board's
// time over the plain time (goal: at most 2).
//
//   bench_board_save [benchmark flags]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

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
  for (auto _ : state) boardSave(t, files);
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
  clock::duration board{}, plain{};
  for (auto _ : state) {
    auto a = clock::now();
    boardSave(t, files);
    auto b = clock::now();
    plainSave(dir, gd, pl);
    auto c = clock::now();
    board += b - a;
    plain += c - b;
  }
  state.counters["ratio"] = plain.count() > 0 ? double(board.count()) / double(plain.count()) : 0;
}

}  // namespace

BENCHMARK(BoardSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainWriteAndRename)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ratio)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK_MAIN();
