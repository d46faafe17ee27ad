// The palviron program: the game in a window, or headless playing a script.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/entry.h"
#include "engine/headless/script.h"
#include "engine/log.h"

namespace {

void usage() {
  std::puts(
      "usage: palviron [options]\n"
      "  --docs DIR        documents directory (default: the user's data directory)\n"
      "  --res DIR         resource directory (default: the build's)\n"
      "  --seed N          random seed (default: the clock)\n"
      "  --screen WxH      screen size in pixels (window size; headless aspect)\n"
      "  --headless        no window: virtual clock, recorded audio\n"
      "  --script FILE     headless: play a script (see the README)\n"
      "  --shots DIR       where a script's screenshots go (default: the current directory)\n"
      "  --scene NAME      start at a scene instead of the game's start-up\n"
      "  --prepare FILE    headless: build a save offline if there is none, then merge FILE's\n"
      "                    \"gamedata\", \"players\" and \"currentTotals\" objects into the tables\n"
      "  --monkey N        headless: N random events, fails on any crash\n"
      "  --tidy            headless: every screenshot of a script also runs the layout check\n"
      "  --tidy-log FILE   headless: every screenshot appends the layout check's findings to FILE\n"
      "  --tidy-excuses FILE  the layout findings the design intends, each with its reason\n"
      "  --stats           print frame statistics at exit\n"
      "  --draw            headless: draw every frame, so the statistics count drawing too");
}

// Takes the sums over all starts of the program, not those of one App. The frame times are copied
// because they have to be sorted for the percentiles.
void printStats(const eng::FrameStats& st, const eng::Files::SaveCost& saves) {
  std::vector<double> t = st.frameMs;
  std::sort(t.begin(), t.end());
  // Picks a real frame time by rounding the position down: with 10 frames the median is index 4
  // (4.5) and p99 index 8 (8.91). With no frames it gives 0.
  auto pct = [&](double p) { return t.empty() ? 0.0 : t[std::min(t.size() - 1, size_t(p * (t.size() - 1)))]; };
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  // Linux reports ru_maxrss in KiB, hence the division by 1024. The maximum is the last element,
  // as t is sorted.
  std::printf("frames %ld\nframe ms median %.3f p99 %.3f max %.3f\nlongest scene change ms %.3f\npeak memory MiB %.1f\n",
              st.frames, pct(0.5), pct(0.99), t.empty() ? 0.0 : t.back(), st.longestSceneChangeMs,
              ru.ru_maxrss / 1024.0);
  // A scene's entry: the frames from its change to its first drawing (the change alone where
  // frames are not drawn).
  std::printf("longest scene entry, its change to its first drawing, frame ms %.3f (%s)\n", st.longestEntryMs,
              st.longestEntryScene.empty() ? "none" : st.longestEntryScene.c_str());
  if (st.longestSteadyMs > 0) std::printf("longest frame after each scene's first drawing ms %.3f\n", st.longestSteadyMs);
  // The mean is guarded because a run may save nothing.
  std::printf("table saves %ld, on the game's thread ms longest %.3f mean %.3f\n", saves.saves, saves.longestMs,
              saves.saves > 0 ? saves.totalMs / double(saves.saves) : 0.0);
  // A frame over this is a dropped frame at 30 frames a second; a save on the game's thread that
  // never takes this long cannot have caused one.
  const long slow = long(std::count_if(t.begin(), t.end(), [](double ms) { return ms > 33.0; }));
  std::printf("frames over 33 ms %ld\n", slow);
}

// A prepared game for tests and monkey runs: a first start run offline to the logo screen builds
// the save when the documents hold none, then the file's objects are merged into the tables
// (objects key by key, anything else replaced; null removes a key).
bool prepareDocs(const eng::AppOptions& opts, const std::string& file) {
  std::ifstream in(file);
  if (!in) { std::fprintf(stderr, "cannot read %s\n", file.c_str()); return false; }
  // With exceptions switched off, bad JSON comes back as a discarded value, so broken text and a
  // non-object are refused by the same test.
  eng::Json patch = eng::Json::parse(in, nullptr, false);
  if (patch.is_discarded() || !patch.is_object()) { std::fprintf(stderr, "%s is not a JSON object\n", file.c_str()); return false; }
  // Works on a copy, so that turning drawing off here does not affect the run that follows.
  eng::AppOptions o = opts;
  o.headless = true;
  o.drawFrames = false;
  eng::App app(o);
  // A fixed seed, whatever --seed says, so the random choices in a newly built save do not vary
  // with the clock.
  app.seed(1);
  // This one file decides whether a save exists; when it does, the start-up is skipped and the
  // patch goes onto the tables as they are.
  if (!app.files().exists(eng::Dir::documents, "gamedata.json")) {
    if (!eng::gameEntry()) return false;
    eng::gameEntry()(app);
    app.step();
    // Waits for at most 600 steps of 100 ms, a minute of virtual time, so a start that gets stuck
    // ends in an error instead of a hang.
    for (int i = 0; i < 600 && app.scenes().currentName() != "logoScreen"; ++i) app.advance(100);
    if (app.scenes().currentName() != "logoScreen") { std::fprintf(stderr, "the first start did not finish\n"); return false; }
  }
  for (const char* name : {"gamedata", "players", "currentTotals"}) {
    if (!patch.contains(name)) continue;
    std::string table = std::string(name) + ".json";
    // A table not yet on disk starts as an empty object, so the patch alone makes up its content.
    eng::Json t = app.files().loadTable(table).value_or(eng::Json::object());
    t.merge_patch(patch[name]);
    if (!app.files().saveTable(table, t)) return false;
  }
  return true;
}

// A script's `restart` lines end one run of the program and start the next over the same
// documents, the way a player closes the app and opens it again. Each part keeps its lines where
// they stand (the others blanked), so a failure names the script's own line.
std::vector<std::string> scriptParts(const std::string& text) {
  // A script with n restarts gives n + 1 parts, and even an empty text gives one. The caller
  // relies on that: an empty list means no script was given.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<std::string> out;
  std::string current;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Cuts off a comment before looking for the word. Without a '#', find() returns npos and
    // substr() keeps the whole line.
    std::istringstream words(lines[i].substr(0, lines[i].find('#')));
    std::string first, rest;
    words >> first;
    // Only a line with nothing else on it splits the script; "restart now" stays in the part as an
    // ordinary line.
    if (first == "restart" && !(words >> rest)) {
      out.push_back(current);
      current.clear();
      for (size_t k = 0; k <= i; ++k) current += '\n';
      continue;
    }
    current += lines[i] + '\n';
  }
  out.push_back(current);
  return out;
}

}  // namespace

// Reads the options, prepares the documents if asked, then runs the game one or more times over
// them. The exit code is 2 for bad options or input that cannot be used, 1 for a failed script or
// an exception caught below, and otherwise 0 or what the windowed game returns.
int main(int argc, char** argv) {
  eng::AppOptions opts;
  opts.headless = false;
  opts.resourceDir = PALVIRON_RES_DIR;
  std::string script, scene, shots = ".", prepare, tidyLog, tidyExcuses;
  bool tidy = false;
  // A negative value stands for no seed given, and the clock is used then.
  long seed = -1;
  int monkey = 0;
  bool stats = false, docsGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the following argument and moves i past it, so the loop does not read the value as an
    // option. Leaves the program with code 2 if there is none.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--docs") { opts.documentsDir = next(); docsGiven = true; }
    else if (a == "--res") opts.resourceDir = next();
    else if (a == "--seed") seed = std::stol(next());
    else if (a == "--screen") {
      std::string v = next();
      // Both numbers are required: "800x" fills only the width and is refused.
      if (std::sscanf(v.c_str(), "%dx%d", &opts.screenWidth, &opts.screenHeight) != 2) { usage(); return 2; }
    }
    else if (a == "--headless") opts.headless = true;
    else if (a == "--script") { script = next(); opts.headless = true; }
    else if (a == "--shots") shots = next();
    else if (a == "--scene") scene = next();
    else if (a == "--prepare") { prepare = next(); opts.headless = true; }
    else if (a == "--monkey") { monkey = std::stoi(next()); opts.headless = true; }
    else if (a == "--stats") stats = true;
    else if (a == "--tidy") tidy = true;
    else if (a == "--tidy-log") tidyLog = next();
    else if (a == "--tidy-excuses") tidyExcuses = next();
    else if (a == "--draw") opts.drawFrames = true;
    else if (a == "--help" || a == "-h") { usage(); return 0; }
    else { std::fprintf(stderr, "unknown option %s\n", a.c_str()); usage(); return 2; }
  }
  // A window set to 1920x1080 opens at 1280x720; a headless run keeps the full size.
  if (!opts.headless && opts.screenWidth == 1920 && opts.screenHeight == 1080) {
    opts.screenWidth = 1280;
    opts.screenHeight = 720;
  }
  if (!docsGiven) {
    // SDL allocates this string, so it is freed once copied into the options. It may be null, in
    // which case a directory relative to the current one is used; SDL_free accepts null.
    char* pref = SDL_GetPrefPath("palviron", "palviron");
    opts.documentsDir = pref ? pref : "palviron-documents";
    SDL_free(pref);
  }
  // Set after the loop, since --script, --prepare and --monkey also turn headless on and may come
  // in any order.
  opts.strictResources = opts.headless;

  int code = 0;
  try {
    // The App used for preparing is destroyed on return, before the loop below opens its own over
    // the same documents.
    if (!prepare.empty() && !prepareDocs(opts, prepare)) return 2;
    eng::ScriptOptions scriptOpts{.shotDir = shots, .tidyAtShots = tidy};
    if (!tidyExcuses.empty()) {
      std::ifstream in(tidyExcuses);
      if (!in) { std::fprintf(stderr, "cannot read %s\n", tidyExcuses.c_str()); return 2; }
      std::stringstream ss;
      ss << in.rdbuf();
      std::string err;
      if (!eng::parseTidyExcuses(ss.str(), scriptOpts.excuses, err)) {
        std::fprintf(stderr, "%s: %s\n", tidyExcuses.c_str(), err.c_str());
        return 2;
      }
    }
    // Declared outside the loop because scriptOpts keeps a pointer to it through every part. It is
    // opened for appending, so earlier findings in the file remain.
    std::ofstream tidyOut;
    if (!tidyLog.empty()) {
      tidyOut.open(tidyLog, std::ios::app);
      scriptOpts.tidyLog = &tidyOut;
    }
    std::vector<std::string> parts;
    if (!script.empty()) {
      std::ifstream in(script);
      if (!in) { std::fprintf(stderr, "cannot read %s\n", script.c_str()); return 2; }
      std::stringstream ss;
      ss << in.rdbuf();
      parts = scriptParts(ss.str());
    }
    // A monkey run restarts the game whenever it quits, until all its events are spent, so later
    // starts over the saves it left are exercised too. A script restarts it at each `restart`,
    // then through the game's own start-up.
    int eventsLeft = monkey;
    int starts = 0;
    size_t part = 0;
    eng::FrameStats total;
    eng::Files::SaveCost saves;
    bool again = false;
    // Each pass builds a new App and destroys it at its end, so only what was saved to the
    // documents carries over. With neither script nor monkey the body runs once.
    do {
      eng::App app(opts);
      // Each start gets its own seed: --seed 7 gives 7, 8, 9 and so on, so a run of several starts
      // can be repeated.
      app.seed(seed >= 0 ? uint32_t(seed + starts) : uint32_t(std::time(nullptr)));
      ++starts;
      // --scene applies to the first part of a script, and to every start of a monkey run.
      if (!scene.empty() && (part == 0 || monkey > 0)) {
        if (eng::sceneEntry()) eng::sceneEntry()(app);
        app.gotoScene(scene);
      } else if (eng::gameEntry()) eng::gameEntry()(app);
      else { std::fprintf(stderr, "no game entry and no --scene given\n"); return 2; }
      app.step();

      if (!parts.empty()) {
        auto r = eng::runScriptWith(app, parts[part++], scriptOpts);
        if (!r.ok) {
          std::fprintf(stderr, "%s:%d: %s\n", script.c_str(), r.line, r.message.c_str());
          code = 1;
        }
      } else if (monkey > 0) {
        // starts has already been counted up, so --seed 7 feeds the first start's events from 8.
        // Without a seed the base is 1, not the clock. The number returned is taken off the
        // budget, and a run that quits early leaves the rest to the next start.
        eventsLeft -= eng::runMonkey(app, eventsLeft, uint32_t(seed >= 0 ? seed : 1) + uint32_t(starts));
      } else if (opts.headless) {
        // With nothing to play, a headless run simply lets one virtual second pass.
        app.advance(1000);
      } else {
        code = app.run();
      }
      // The figures belong to this App and must be collected before the pass ends and destroys it.
      const auto& st = app.stats();
      total.frames += st.frames;
      total.frameMs.insert(total.frameMs.end(), st.frameMs.begin(), st.frameMs.end());
      total.longestSceneChangeMs = std::max(total.longestSceneChangeMs, st.longestSceneChangeMs);
      total.longestSteadyMs = std::max(total.longestSteadyMs, st.longestSteadyMs);
      // The time and the scene's name are replaced together, so the name printed is the one that
      // took that long.
      if (st.longestEntryMs > total.longestEntryMs) {
        total.longestEntryMs = st.longestEntryMs;
        total.longestEntryScene = st.longestEntryScene;
      }
      const auto cost = app.files().saveCost();
      saves.saves += cost.saves;
      saves.totalMs += cost.totalMs;
      saves.longestMs = std::max(saves.longestMs, cost.longestMs);
      // A failed part sets code to 1, so the parts after it are not played; they would start from
      // a save the failed part left half-way.
      again = (monkey > 0 && eventsLeft > 0) || (code == 0 && part < parts.size());
    } while (again);
    if (stats) printStats(total, saves);
    if (monkey > 0) std::printf("monkey: %d events over %d starts\n", monkey, starts);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fatal: %s\n", e.what());
    return 1;
  }
  return code;
}
