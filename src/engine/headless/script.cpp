/*
 * Turns text commands or seeded random events into touches, keys and clock steps for the app.
 * runScriptWith takes the text line by line, acts through the tap, drag and move helpers or tests
 * the app's state, and gives up at the first line that fails. The helpers step the app between the
 * phases of a touch, so game code runs while the finger is down. playMoves asks the current scene
 * for moves and plays them back through playMove, looking at the scene's name again after each one
 * because a move may replace the scene. The app holds the state; apart from a cache of picture
 * alpha, nothing is kept here between calls.
 */
#include "engine/headless/script.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app.h"

namespace eng {

// The step between the phases runs the app with the finger down, and the step after the release
// lets its effects happen before the caller looks at the stage.
void tapAt(App& app, double x, double y) {
  app.touch(Phase::began, x, y, 0);
  app.step();
  app.touch(Phase::ended, x, y, 0);
  app.step();
}

// True says that a touch was sent to the object's centre, not that the object took it: the touch
// is aimed at a point, and something in front of that point may handle it first.
bool tapNamed(App& app, const std::string& name) {
  auto obj = app.stage().find(name, /*shownOnly=*/true);
  if (!obj) return false;
  Vec2 c = obj->contentCenter();
  tapAt(app, c.x, c.y);
  return true;
}

void dragAt(App& app, double x1, double y1, double x2, double y2, double ms) {
  // At least one step, so that a drag shorter than a frame still sends a move before the release.
  // With a 20 ms frame, 300 ms would make 15 steps.
  const int steps = std::max(1, int(ms / kFrameMs));
  app.touch(Phase::began, x1, y1, 0);
  for (int i = 1; i <= steps; ++i) {
    app.step();
    // Each point is worked out from both ends rather than by adding increments, so rounding does
    // not pile up and the last move is at the end point. From 100 to 200 in 4 steps, x goes 125,
    // 150, 175, 200.
    app.touch(Phase::moved, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps, 0);
  }
  app.step();
  app.touch(Phase::ended, x2, y2, 0);
  app.step();
}

bool playMove(App& app, const std::string& move) {
  std::istringstream in(move);
  std::string word;
  in >> word;
  // Without the leading word "drag" the whole string is the object's name, spaces included.
  if (word != "drag") return tapNamed(app, move);
  std::string name;
  double x, y;
  if (!(in >> name >> x >> y)) return false;
  auto obj = app.stage().find(name, /*shownOnly=*/true);
  if (!obj) return false;
  const Vec2 c = obj->contentCenter();
  dragAt(app, c.x, c.y, x, y, 300);
  return true;
}

namespace {

// Plays the current scene's own moves (Scene::playMoves) until it hands over, `maxMoves` moves are
// made (when not negative), or, with `until`, until that scene is current. Returns what went
// wrong, or nothing.
std::string playMoves(App& app, bool win, int maxMoves, const std::string& until) {
  constexpr double kPoll = 100;             // ms between looks at a scene that offers nothing
  constexpr double kIdleLimit = 180000;     // a scene that offers nothing for this long is stuck
  // 14,400,000 ms. Only the kPoll advances are added to the total; the frames that the taps and
  // drags step themselves are not.
  constexpr double kTotalLimit = 4 * 3600000.0;
  constexpr int kMovesPerScene = 5000;
  const std::string start = app.scenes().currentName();
  std::string scene = start;
  double idle = 0, total = 0;
  int moves = 0, sceneMoves = 0;
  while (true) {
    const std::string now = app.scenes().currentName();
    // A new scene gets fresh idle and move limits, so a long way to `until` is not cut short by
    // the scenes before. `total` and `moves` run on across scenes.
    if (now != scene) {
      scene = now;
      idle = 0;
      sceneMoves = 0;
    }
    // Without `until`, leaving the first scene counts as success, and so does reaching maxMoves;
    // with maxMoves 0 that is before any move. With `until`, maxMoves is not looked at. These
    // tests come before the failure tests, so a goal reached just as the game quits is still a
    // success.
    if (until.empty()) {
      if (now != start || (maxMoves >= 0 && moves >= maxMoves)) return {};
    } else if (now == until) {
      return {};
    }
    if (app.exitRequested()) return "the game quit in " + now;
    if (total > kTotalLimit) return "still playing after four hours, in " + now;
    Scene* s = app.scenes().current();
    std::vector<std::string> names = s ? s->playMoves(win) : std::vector<std::string>{};
    if (names.empty()) {
      // The clock moves 100 ms per empty look, so 1801 empty looks in a row bring idle to 180,100
      // and the next empty one fails.
      if (idle > kIdleLimit) return now + " offered no move for three minutes";
      app.advance(kPoll);
      idle += kPoll;
      total += kPoll;
      continue;
    }
    if (++sceneMoves > kMovesPerScene) return now + " keeps offering moves without ending";
    // The names offered together are played in order and count as one move, however many there
    // are.
    for (const auto& n : names) {
      if (!playMove(app, n)) return now + " offered \"" + n + "\", which is not shown";
      // The remaining names came from the scene that has just handed over, so they mean nothing to
      // the new one.
      if (app.scenes().currentName() != now) break;
    }
    ++moves;
    idle = 0;
    app.advance(kPoll);
    total += kPoll;
  }
}

}  // namespace

std::vector<TidyFinding> tidyCheck(App& app, const std::vector<TidyExcuse>& excuses) {
  // Pictures' alpha is read once for the program's life, per resource directory.
  static std::map<std::filesystem::path, PictureAlpha> pictures;
  const auto dir = app.files().resourceDir();
  auto it = pictures.find(dir);
  // The loader holds its own copy of `dir`, because the cached PictureAlpha lives on after this
  // call returns.
  if (it == pictures.end())
    it = pictures.emplace(dir, PictureAlpha([dir](const std::string& name) { return (dir / name).string(); })).first;
  auto all = tidyFindings(app.stage(), app.contentWidth(), app.contentHeight(), app.fonts(), it->second);
  const std::string scene = app.scenes().currentName();
  std::vector<TidyFinding> left;
  for (auto& f : all)
    if (!tidyExcused(f, scene, excuses)) left.push_back(std::move(f));
  return left;
}

// Leaves the layout check at shots off and the excuses empty, so `expect tidy` fails here on any
// finding at all.
ScriptResult runScript(App& app, const std::string& text, const std::filesystem::path& shotDir,
                       const ScriptExtra& extra) {
  return runScriptWith(app, text, ScriptOptions{.shotDir = shotDir, .extra = extra});
}

ScriptResult runScriptWith(App& app, const std::string& text, const ScriptOptions& options) {
  const auto& shotDir = options.shotDir;
  const auto& extra = options.extra;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  // `n` is captured by reference, so the result carries the line being run when fail is called.
  // Blank and comment lines are counted too, which keeps the number in step with the text.
  auto fail = [&](const std::string& msg) { return ScriptResult{false, n, msg}; };
  // The layout check's findings as one message, one finding a line.
  auto untidy = [&](const std::vector<TidyFinding>& found) {
    std::string msg = "the layout check finds " + std::to_string(found.size()) + " in " + app.scenes().currentName() + ":";
    for (const auto& f : found) msg += "\n  " + f.kind + ": " + f.describe();
    return msg;
  };
  while (std::getline(in, line)) {
    ++n;
    // A # starts a comment wherever it stands, even inside a word: "tap a#b" taps a. An argument
    // therefore cannot contain one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream args(line);
    std::string cmd;
    if (!(args >> cmd)) continue;
    if (cmd == "tap") {
      std::string a;
      args >> a;
      double y;
      // A number as the second word makes this a point, otherwise the first word is a name: "tap
      // 40 60" touches (40, 60), while "tap 40" looks for an object named 40.
      if (args >> y) {
        tapAt(app, std::stod(a), y);
      } else if (!tapNamed(app, a)) {
        return fail("nothing shown is named \"" + a + "\"");
      }
    } else if (cmd == "touch") {
      std::string ph;
      double x, y;
      if (!(args >> ph >> x >> y)) return fail("touch needs a phase and a point");
      Phase p = ph == "began" ? Phase::began : ph == "moved" ? Phase::moved : ph == "ended" ? Phase::ended : Phase::cancelled;
      app.touch(p, x, y, 0);
      app.step();
    } else if (cmd == "drag") {
      double x1, y1, x2, y2, ms = 300;
      if (!(args >> x1 >> y1 >> x2 >> y2)) return fail("drag needs two points");
      // With nothing left on the line the read leaves ms at 300. A word that is not a number sets
      // it to 0, which dragAt turns into a single step.
      args >> ms;
      dragAt(app, x1, y1, x2, y2, ms);
    } else if (cmd == "wait") {
      double ms;
      if (!(args >> ms)) return fail("wait needs milliseconds");
      app.advance(ms);
    } else if (cmd == "key") {
      std::string k;
      args >> k;
      app.key(k, true);
      app.key(k, false);
      app.step();
    } else if (cmd == "suspend") {
      app.suspend();
      app.step();
    } else if (cmd == "resume") {
      app.resume();
      app.step();
    } else if (cmd == "shot") {
      std::string f;
      args >> f;
      std::filesystem::path p = f;
      if (p.is_relative()) p = shotDir / p;
      if (!app.screenshot(p)) return fail("could not write " + p.string());
      // One check serves both options. The log is written first, so the findings are on record
      // even when tidyAtShots then ends the run.
      if (options.tidyAtShots || options.tidyLog) {
        auto found = tidyCheck(app, options.excuses);
        if (options.tidyLog)
          for (const auto& g : found)
            *options.tidyLog << "line " << n << " (" << f << ", " << app.scenes().currentName() << ") " << g.kind << ": "
                             << g.describe() << "\n";
        if (options.tidyAtShots && !found.empty()) return fail(untidy(found));
      }
    } else if (cmd == "expect") {
      std::string what, arg;
      args >> what >> arg;
      if (what == "scene") {
        if (app.scenes().currentName() != arg)
          return fail("expected scene " + arg + ", found " + app.scenes().currentName());
      } else if (what == "visible") {
        if (!app.stage().find(arg, true)) return fail("expected " + arg + " to be visible");
      } else if (what == "hidden") {
        // An object that does not exist passes as hidden too; `missing` is the stricter test, as
        // it also fails on an object that is there but not shown.
        if (app.stage().find(arg, true)) return fail("expected " + arg + " to be hidden");
      } else if (what == "missing") {
        if (app.stage().find(arg)) return fail("expected no object named " + arg);
      } else if (what == "tidy") {
        if (auto found = tidyCheck(app, options.excuses); !found.empty()) return fail(untidy(found));
      } else if (what == "link") {
        auto& links = app.system().openedUrls();
        if (std::find(links.begin(), links.end(), arg) == links.end()) return fail("expected the link " + arg + " opened");
      } else {
        return fail("unknown expectation " + what);
      }
    } else if (cmd == "tilt") {
      // tilt X Y: the accelerometer's reading along the device's x and y axes, in g.
      double x, y;
      if (!(args >> x >> y)) return fail("tilt needs x and y in g");
      // No step is run here: the reading is simply in place for the frames that later commands
      // run. The net and post commands work the same way.
      app.sensors().setTilt(x, y);
    } else if (cmd == "net") {
      // net online | net offline | net ADDRESS FILE | net ADDRESS fail
      auto* t = app.net().scripted();
      if (!t) return fail("the network is real here");
      std::string a, b;
      args >> a;
      if (a == "online" || a == "offline") {
        t->setOnline(a == "online");
      } else if (!(args >> b)) {
        return fail("net needs online, offline, or an address and a file or fail");
      } else if (b == "fail") {
        t->fail(a);
      } else {
        // A relative file is looked for in the current directory, then in the resources.
        std::filesystem::path f = b;
        if (f.is_relative() && !std::filesystem::exists(f)) f = app.files().resourceDir() / f;
        // Looked for now, so that a wrong name fails at its own line and not later as a failed
        // download.
        if (!std::filesystem::exists(f)) return fail("no file " + b + " to serve");
        t->answerFile(a, f);
      }
    } else if (cmd == "post") {
      // post success | failure | cancelled: what the posting kit answers from now on.
      std::string r;
      args >> r;
      if (r == "success") app.posting().scriptAnswer(PostResult::success);
      else if (r == "failure") app.posting().scriptAnswer(PostResult::failure);
      else if (r == "cancelled") app.posting().scriptAnswer(PostResult::cancelled);
      else if (r == "silent") app.posting().scriptSilence();
      else return fail("post needs success, failure, cancelled or silent");
    } else if (cmd == "play") {
      std::string goal, more;
      args >> goal;
      if (goal != "win" && goal != "lose") return fail("play needs win or lose");
      // Negative means no limit on the moves.
      int maxMoves = -1;
      std::string until;
      if (args >> more) {
        if (more == "until") {
          if (!(args >> until)) return fail("play ... until needs a scene name");
        } else {
          // stoi throws both for a word that is no number and for one too large for an int; either
          // way the script fails at this line and the exception goes no further.
          try {
            maxMoves = std::stoi(more);
          } catch (const std::exception&) {
            return fail("play needs a number of moves or until SCENE");
          }
        }
      }
      if (auto err = playMoves(app, goal == "win", maxMoves, until); !err.empty()) return fail(err);
    } else if (!extra || !extra(app, cmd, args)) {
      return fail("unknown command " + cmd);
    }
  }
  return {};
}

// The shares follow from the bounds on `kind`: 70 in 100 events are taps, 15 drags, 5 back keys, 3
// suspend and resume pairs, and 7 waits. The same seed gives the same choices with the same
// standard library; mt19937's numbers are fixed by the standard, but the distributions' results
// are not.
int runMonkey(App& app, int events, uint32_t seed) {
  std::mt19937 rng(seed);
  auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  double w = app.contentWidth(), h = app.contentHeight();
  for (int i = 0; i < events; ++i) {
    int kind = std::uniform_int_distribution<int>(0, 99)(rng);
    if (kind < 70) {
      tapAt(app, uni(0, w), uni(0, h));
    } else if (kind < 85) {
      double x = uni(0, w), y = uni(0, h);
      app.touch(Phase::began, x, y, 0);
      for (int s = 0; s < 5; ++s) {
        app.step();
        // The offsets are taken from the start point, not from the last move, and may leave the
        // content area. The release is back at the start point.
        app.touch(Phase::moved, x + uni(-200, 200), y + uni(-200, 200), 0);
      }
      app.touch(Phase::ended, x, y, 0);
      app.step();
    } else if (kind < 90) {
      app.key("back");
      app.key("back", false);
      app.step();
    } else if (kind < 93) {
      app.suspend();
      app.step();
      app.resume();
      app.step();
    } else {
      app.advance(uni(100, 3000));
    }
    // The event that led to the exit is counted, hence i + 1.
    if (app.exitRequested()) return i + 1;
  }
  return events;
}

}  // namespace eng
