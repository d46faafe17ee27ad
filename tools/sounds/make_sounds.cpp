// make_sounds: renders every resources/sounds/*.recipe to "sounds/<name>.ogg" in the resource
// directory. Only recipes whose text (or includes, or this tool) changed since the last run are
// rendered again; the work is spread over all cores.
//
//   make_sounds --src DIR --out RESDIR --cache FILE [--jobs N] [--report] [NAME...]
//   make_sounds --src DIR --levels NAME    the loudness of each instrument of one recipe, for mixing
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/replace.h"
#include "sounds/recipe.h"
#include "sounds/render.h"

namespace fs = std::filesystem;
using namespace sounds;

namespace {

uint64_t fnv(const std::string& s, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Result {
  bool ok = false;
  std::string message;
  double seconds = 0, peakDb = 0, rmsDb = 0, gainDb = 0;
  int channels = 0;
};

double db(double v) { return v > 0 ? 20 * std::log10(v) : -120; }

// Renders, encodes and checks one recipe; the finished file replaces the old one only when good.
Result make(const fs::path& recipe, const fs::path& outDir) {
  Result r;
  try {
    Score score = compileFile(recipe.string());
    Audio audio = render(score);
    const float quality = score.loop ? 0.35f : 0.5f;
    fs::path target = outDir / (score.name + ".ogg");
    r.gainDb = db(audio.gain);
    Audio decoded;
    const std::string why = eng::replaceFile(
        target,
        [&](const fs::path& temp) {
          decoded = encodeChecked(std::move(audio), temp.string(), quality);
          return true;
        },
        {.suffix = ".part", .durable = false});
    if (!why.empty()) throw std::runtime_error(why);
    double sum = 0;
    for (float s : decoded.samples) sum += static_cast<double>(s) * s;
    r.ok = true;
    r.seconds = decoded.seconds();
    r.peakDb = db(peakOf(decoded));
    r.rmsDb = db(std::sqrt(sum / std::max<size_t>(1, decoded.samples.size())));
    r.channels = decoded.channels;
  } catch (const std::exception& e) {
    r.message = e.what();
    if (r.message.find(recipe.filename().string()) != 0) r.message = recipe.filename().string() + ": " + r.message;
  }
  return r;
}

// Renders each instrument of a recipe on its own, at the gain the whole mix gets, and prints how
// loud it comes out: a way to balance the parts of a piece without listening to every stem.
int levels(const fs::path& recipe) {
  Score score = compileFile(recipe.string());
  Audio whole = render(score);
  for (size_t k = 0; k < score.instruments.size(); ++k) {
    Score solo = score;
    std::erase_if(solo.events, [&](const Event& e) { return e.instrument != static_cast<int>(k); });
    if (solo.events.empty()) continue;
    solo.peakDb = 0;
    Audio a = render(solo);
    double g = whole.gain / a.gain, sum = 0;
    for (float s : a.samples) sum += static_cast<double>(s) * s * g * g;
    std::printf("%-12s rms %6.1f dB  peak %6.1f dB\n", score.instruments[k].name.c_str(),
                db(std::sqrt(sum / a.samples.size())), db(peakOf(a) * g));
  }
  return 0;
}

int usage() {
  std::cerr << "usage: make_sounds --src DIR --out RESDIR --cache FILE [--jobs N] [--report] [NAME...]\n"
               "       make_sounds --src DIR --levels NAME\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path src, out, cachePath;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  bool report = false;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
      return argv[++i];
    };
    try {
      if (a == "--src") src = value();
      else if (a == "--out") out = value();
      else if (a == "--cache") cachePath = value();
      else if (a == "--jobs") jobs = static_cast<unsigned>(std::max(1, std::stoi(value())));
      else if (a == "--report") report = true;
      else if (a == "--levels") return levels(src / (value() + ".recipe"));
      else if (!a.empty() && a[0] == '-') return usage();
      else only.push_back(a);
    } catch (const std::exception& e) {
      std::cerr << "make_sounds: " << e.what() << "\n";
      return usage();
    }
  }
  if (src.empty() || out.empty() || cachePath.empty()) return usage();

  std::vector<fs::path> recipes;
  for (auto& entry : fs::directory_iterator(src))
    if (entry.path().extension() == ".recipe") recipes.push_back(entry.path());
  std::sort(recipes.begin(), recipes.end());
  if (!only.empty())
    std::erase_if(recipes, [&](const fs::path& p) { return std::find(only.begin(), only.end(), p.stem().string()) == only.end(); });

  const fs::path outDir = out / "sounds";
  fs::create_directories(outDir);

  // A recipe is up to date when its texts and this very tool hash as they did when it was made.
  const uint64_t toolHash = fnv(readAll("/proc/self/exe"));
  std::map<std::string, std::string> cache;
  {
    std::ifstream in(cachePath);
    std::string name, hash;
    while (in >> name >> hash) cache[name] = hash;
  }
  std::map<std::string, std::string> wanted;
  std::vector<fs::path> todo;
  for (auto& r : recipes) {
    uint64_t h = toolHash;
    for (auto& text : recipeSources(r.string())) h = fnv(text, h ^ 0x1F);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    std::string name = r.stem().string();
    wanted[name] = hex;
    if (report || cache[name] != hex || !fs::exists(outDir / (name + ".ogg"))) todo.push_back(r);
  }

  // Sounds whose recipe is gone are removed with it.
  if (only.empty()) {
    std::vector<std::string> gone;
    for (auto& entry : cache)
      if (!wanted.count(entry.first)) gone.push_back(entry.first);
    for (auto& name : gone) {
      fs::remove(outDir / (name + ".ogg"));
      cache.erase(name);
    }
  }

  std::vector<Result> results(todo.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < std::min<size_t>(jobs, todo.size()); ++t)
    pool.emplace_back([&] {
      for (size_t i; (i = next++) < todo.size();) results[i] = make(todo[i], outDir);
    });
  for (auto& t : pool) t.join();

  int failed = 0;
  for (size_t i = 0; i < todo.size(); ++i) {
    std::string name = todo[i].stem().string();
    const Result& r = results[i];
    if (!r.ok) {
      std::fflush(stdout);
      std::cerr << r.message << std::endl;
      cache.erase(name);
      ++failed;
      continue;
    }
    cache[name] = wanted[name];
    if (report)
      std::printf("%-16s %6.2f s  %s  peak %6.2f dB  rms %6.2f dB  mix gain %+6.1f dB\n", name.c_str(), r.seconds,
                  r.channels == 2 ? "stereo" : "mono  ", r.peakDb, r.rmsDb, r.gainDb);
  }
  {
    std::ofstream c(cachePath);
    for (auto& [name, hash] : cache) c << name << " " << hash << "\n";
  }
  std::printf("make_sounds: %zu made, %zu up to date%s\n", todo.size() - failed, recipes.size() - todo.size(),
              failed ? (", " + std::to_string(failed) + " failed").c_str() : "");
  return failed ? 1 : 0;
}
