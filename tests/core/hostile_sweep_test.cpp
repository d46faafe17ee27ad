// Every key of the three save tables through hostile values, each built scene started over such
// saves and played by its own moves for a few seconds: no exception (a fatal line of the program),
// no crash, no hang.
//
// The values come from each key's own form (numbers: -1, 0, the int and int64 limits, huge and
// fractional; lists: empty, short, long, and hostile entries; plus missing, null and wrong forms).
// Every (key, value) pair is played in three starts: the pairs are shuffled with a fixed seed and
// dealt to the starts of e2e/monkey/ (each a scene and its prepared save) and a few more, several
// pairs to a run, so the sweep stays short also under the sanitizers. Each run prints what it played before it starts,
// so a crash or a hang (the test's time limit) names its run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "core/device.h"
#include "core/platform.h"
#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/app.h"
#include "engine/entry.h"
#include "engine/headless/script.h"
#include "engine/scene.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using core::Json;
using testing_support::TempDir;

// ---- hostile values from a field's type ----

using Value = std::optional<Json>;  // nullopt: the key is missing

template <class T>
std::vector<Json> hostileScalar() {
  using L64 = std::numeric_limits<std::int64_t>;
  using L32 = std::numeric_limits<int>;
  if constexpr (std::is_same_v<T, bool>) {
    return {Json(0), Json(1), Json("true")};
  } else if constexpr (std::is_arithmetic_v<T>) {
    return {Json(-1), Json(0), Json(L32::max()), Json(L32::min()), Json(L64::max()), Json(L64::min()),
            Json(1e300), Json(-1e300), Json(2.5), Json("7"), Json(true)};
  } else if constexpr (std::is_same_v<T, std::string>) {
    return {Json(""), Json(std::string(5000, 'W')), Json(5)};
  } else {
    return {};
  }
}

template <class T> struct IsOpt : std::false_type {};
template <class T> struct IsOpt<std::optional<T>> : std::true_type {};
template <class T> struct IsRow : std::false_type {};
template <class T, std::size_t N> struct IsRow<core::Row<T, N>> : std::true_type {};
template <class T> struct IsList : std::false_type {};
template <class T> struct IsList<core::List<T>> : std::true_type {};

// The values of a field of type T, whose first-build value encodes as `good`; without the missing
// key and the plain wrong forms, which every key gets once at its top level.
template <class T>
std::vector<Json> entryValues(const Json& good) {
  std::vector<Json> out;
  if constexpr (IsOpt<T>::value) {
    out.push_back(Json(nullptr));
    for (auto& v : entryValues<typename T::value_type>(good)) out.push_back(v);
  } else if constexpr (IsRow<T>::value || IsList<T>::value) {
    using E = typename T::value_type;
    const Json e = good.is_array() && !good.empty() ? good[0] : Json(0);
    std::size_t n = 3;
    if constexpr (IsRow<T>::value) n = T::count;
    out.push_back(Json::array());
    out.push_back(Json::array({e}));
    out.push_back(Json(std::vector<Json>(IsRow<T>::value ? n + 3 : 600, e)));
    out.push_back(Json::array({Json(nullptr), e}));
    for (auto& h : entryValues<E>(e)) out.push_back(Json(std::vector<Json>(n, h)));
  } else {
    for (auto& v : hostileScalar<T>()) out.push_back(v);
  }
  return out;
}

template <class T>
std::vector<Value> hostile(const Json& good) {
  std::vector<Value> out{std::nullopt, Json(nullptr), Json::object()};
  if (!good.is_array()) out.push_back(Json::array());
  for (auto& v : entryValues<T>(good)) out.push_back(v);
  return out;
}

struct Pair {
  std::string table, key;
  Value value;
  std::string text() const { return table + " " + key + " = " + (value ? value->dump().substr(0, 60) : "(missing)"); }
};

template <class Table>
void addPairs(std::vector<Pair>& out) {
  Table t;
  core::keyed::eachEntry(t, [&](const std::string& key, auto& field, const auto& def, core::Block) {
    using F = std::remove_cvref_t<decltype(field)>;
    for (auto& v : hostile<F>(core::keyed::encode(def)))
      out.push_back({std::string(Table::fileName), key, v});
  });
}

// ---- the starts ----

struct Start {
  std::string scene;    // empty: the game's own start-up
  std::string prepare;  // a file of e2e/prep/, empty: the save as the first build leaves it
  std::string name() const { return (scene.empty() ? std::string("startup") : scene) + "-" + prepare; }
};

fs::path e2eDir() { return fs::path(PALVIRON_SOURCE_DIR) / "tests" / "e2e"; }

std::vector<Start> starts() {
  std::vector<Start> out;
  std::vector<fs::path> args;
  for (auto& e : fs::directory_iterator(e2eDir() / "monkey"))
    if (e.path().extension() == ".args") args.push_back(e.path());
  std::sort(args.begin(), args.end());
  // The word after `option` on a line of arguments; empty when the option is not there.
  auto valueOf = [](const std::string& line, const std::string& option) {
    std::istringstream words(line);
    for (std::string w; words >> w;)
      if (w == option && words >> w) return w;
    return std::string();
  };
  for (const auto& p : args) {
    std::ifstream in(p);
    std::string line;
    std::getline(in, line);
    const std::string scene = valueOf(line, "--scene");
    if (scene.empty()) continue;
    out.push_back({scene, valueOf(line, "--prepare")});
  }
  // The scenes no monkey start names, and the game's start-up, which reads every table.
  for (const char* scene : {"logoScreen", "continueGame", "twitterScreen", "quickStart", "pyramidComplete"})
    out.push_back({scene, "continue.json"});
  out.push_back({"", "continue.json"});
  out.push_back({"", ""});
  return out;
}

struct SweepRun {
  bool win;
  std::vector<Pair> pairs;
};

// Every pair in three starts: shuffled, dealt to the starts in turn (the content totals only to
// those that read them: the start-up and the logo screen), and grouped into runs of a few keys.
constexpr std::size_t kPlays = 3;
std::map<std::string, std::vector<SweepRun>> plan() {
  constexpr std::size_t perRun = 8;
  std::vector<Pair> all;
  addPairs<core::Gamedata>(all);
  addPairs<core::Players>(all);
  std::vector<Pair> totals;
  addPairs<core::CurrentTotals>(totals);
  std::mt19937 rng(31);
  std::shuffle(all.begin(), all.end(), rng);
  const auto st = starts();
  std::map<std::string, std::vector<Pair>> dealt;
  for (std::size_t r = 0; r < kPlays; ++r)
    for (std::size_t i = 0; i < all.size(); ++i)
      dealt[st[(i + r * (st.size() / kPlays)) % st.size()].name()].push_back(all[i]);
  std::vector<std::string> totalsTo;
  for (const auto& s : st)
    if (s.scene.empty() || s.scene == "logoScreen") totalsTo.push_back(s.name());
  for (std::size_t i = 0; i < totals.size(); ++i)
    for (const auto& name : totalsTo) dealt[name].push_back(totals[i]);

  std::map<std::string, std::vector<SweepRun>> out;
  for (auto& [name, pairs] : dealt) {
    std::vector<SweepRun>& runs = out[name];
    for (const Pair& p : pairs) {
      // The first run that does not yet hold this key.
      auto it = std::find_if(runs.begin(), runs.end(), [&](const SweepRun& r) {
        return r.pairs.size() < perRun && std::none_of(r.pairs.begin(), r.pairs.end(), [&](const Pair& q) {
                 return q.table == p.table && q.key == p.key;
               });
      });
      if (it == runs.end()) {
        runs.push_back({runs.size() % 2 == 0, {}});
        it = runs.end() - 1;
      }
      it->pairs.push_back(p);
    }
  }
  return out;
}

const std::map<std::string, std::vector<SweepRun>>& thePlan() {
  static const auto p = plan();
  return p;
}

// ---- playing ----

eng::AppOptions options(const fs::path& docs) {
  eng::AppOptions o;
  o.headless = true;
  o.resourceDir = PALVIRON_RES_DIR;
  o.documentsDir = docs;
  o.strictResources = true;
  return o;
}

void releaseGame() {
  core::releaseDevice();
  core::pauseGame = nullptr;
  core::resumeGame = nullptr;
}

// The documents of a finished first build, made once and copied for every run.
const fs::path& installedDocs() {
  static TempDir dir;
  static bool made = false;
  if (!made) {
    made = true;
    {
      eng::App app(options(dir.path()));
      app.seed(1);
      eng::gameEntry()(app);
      app.step();
      for (int i = 0; i < 600 && app.scenes().currentName() != "logoScreen"; ++i) app.advance(100);
      EXPECT_EQ(app.scenes().currentName(), "logoScreen");
      releaseGame();
    }
  }
  return dir.path();
}

Json readJson(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  Json j = Json::parse(in, nullptr, false);
  return j.is_object() ? j : Json::object();
}

void writeJson(const fs::path& p, const Json& j) { std::ofstream(p, std::ios::binary) << j.dump(); }

// The run's documents: the installed save, the start's prepared values merged in (as the
// program's --prepare does), then the hostile values.
void prepareDocs(const fs::path& docs, const Start& start, const SweepRun& run) {
  fs::copy(installedDocs(), docs, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  Json patch = Json::object();
  if (!start.prepare.empty()) patch = readJson(e2eDir() / "prep" / start.prepare);
  for (const char* name : {"gamedata", "players", "currentTotals"}) {
    const fs::path file = docs / (std::string(name) + ".json");
    Json t = readJson(file);
    if (patch.contains(name)) t.merge_patch(patch[name]);
    for (const Pair& p : run.pairs) {
      if (p.table != std::string(name) + ".json") continue;
      if (p.value) t[p.key] = *p.value;
      else t.erase(p.key);
    }
    writeJson(file, t);
  }
}

// Plays the run: the scene's own moves (or none, where it offers none) for `ms` of the virtual
// clock, through every scene it hands over to. Returns what went wrong, or nothing.
std::string play(const fs::path& docs, const Start& start, bool win, double ms) {
  std::string fault;
  try {
    // On the heap, so that anything left pointing into one run's app is caught in the next.
    auto owned = std::make_unique<eng::App>(options(docs));
    eng::App& app = *owned;
    app.seed(7);
    if (start.scene.empty()) {
      eng::gameEntry()(app);
    } else {
      if (eng::sceneEntry()) eng::sceneEntry()(app);
      app.gotoScene(start.scene);
    }
    app.step();
    for (double t = 0; t < ms && !app.exitRequested();) {
      const std::string now = app.scenes().currentName();
      eng::Scene* s = app.scenes().current();
      const auto moves = s ? s->playMoves(win) : std::vector<std::string>{};
      for (const auto& m : moves) {
        if (!eng::playMove(app, m) || app.scenes().currentName() != now) break;
      }
      app.advance(100);
      t += 100;
    }
  } catch (const std::exception& e) {
    fault = e.what();
  }
  releaseGame();
  return fault;
}

void PrintTo(const Start& s, std::ostream* os) { *os << s.name(); }

class HostileSweep : public ::testing::TestWithParam<Start> {};

TEST_P(HostileSweep, EveryKeysHostileValuesStartAndPlay) {
  const Start& start = GetParam();
  eng::setLogQuiet(true);
  std::vector<std::string> lines;
  eng::setLogSink([&](eng::LogLevel, const std::string& m) { lines.push_back(m); });
  installedDocs();
  const auto it = thePlan().find(start.name());
  ASSERT_NE(it, thePlan().end());
  int n = 0, reported = 0;
  for (const SweepRun& run : it->second) {
    ++n;
    std::string what = start.name() + (run.win ? " play win" : " play lose") + ", run " + std::to_string(n) + ":";
    for (const Pair& p : run.pairs) what += "\n  " + p.text();
    std::fprintf(stderr, "%s\n", what.c_str());
    TempDir docs;
    prepareDocs(docs.path(), start, run);
    lines.clear();
    const std::string fault = play(docs.path(), start, run.win, 6000);
    EXPECT_EQ(fault, "") << what;
    for (const auto& l : lines) {
      EXPECT_EQ(l.find("fatal"), std::string::npos) << l << "\n" << what;
      if (l.find("brought into range") != std::string::npos || l.find("unexpected form") != std::string::npos)
        ++reported;
      if (std::getenv("PALVIRON_SWEEP_LOG")) std::fprintf(stderr, "  | %s\n", l.c_str());
    }
  }
  eng::setLogSink(nullptr);
  EXPECT_GT(reported, 0) << "the loaders met the hostile values";
}

INSTANTIATE_TEST_SUITE_P(Starts, HostileSweep, ::testing::ValuesIn(starts()),
                         [](const ::testing::TestParamInfo<Start>& i) {
                           std::string n = i.param.name() + "_" + std::to_string(i.index);
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

TEST(HostileSweepPlan, EveryPairOfEveryKeyIsPlayed) {
  std::vector<Pair> all, totals;
  addPairs<core::Gamedata>(all);
  addPairs<core::Players>(all);
  addPairs<core::CurrentTotals>(totals);
  std::size_t planned = 0;
  std::set<std::string> keys;
  for (const auto& [name, runs] : thePlan())
    for (const SweepRun& r : runs)
      for (const Pair& p : r.pairs) ++planned, keys.insert(p.table + p.key);
  const auto st = starts();
  const auto readTotals = std::count_if(st.begin(), st.end(), [](const Start& s) {
    return s.scene.empty() || s.scene == "logoScreen";
  });
  EXPECT_EQ(planned, all.size() * kPlays + totals.size() * std::size_t(readTotals));
  EXPECT_TRUE(keys.count("gamedata.jsonspotCount"));
  EXPECT_TRUE(keys.count("players.jsonP4L3timeRewind"));
  EXPECT_TRUE(keys.count("currentTotals.jsonnewPuzzles"));
}

}  // namespace
