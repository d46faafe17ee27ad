#include "engine/headless/script.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>

#include "engine/app.h"

namespace eng {

void tapAt(App& app, double x, double y) {
  app.touch(Phase::began, x, y, 0);
  app.step();
  app.touch(Phase::ended, x, y, 0);
  app.step();
}

bool tapNamed(App& app, const std::string& name) {
  auto obj = app.stage().find(name, /*shownOnly=*/true);
  if (!obj) return false;
  Vec2 c = obj->contentCenter();
  tapAt(app, c.x, c.y);
  return true;
}

ScriptResult runScript(App& app, const std::string& text, const std::filesystem::path& shotDir,
                       const std::function<bool(App&, const std::string&, std::istream&)>& extra) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  auto fail = [&](const std::string& msg) { return ScriptResult{false, n, msg}; };
  while (std::getline(in, line)) {
    ++n;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream args(line);
    std::string cmd;
    if (!(args >> cmd)) continue;
    if (cmd == "tap") {
      std::string a;
      args >> a;
      double y;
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
      args >> ms;
      int steps = std::max(1, int(ms / kFrameMs));
      app.touch(Phase::began, x1, y1, 0);
      for (int i = 1; i <= steps; ++i) {
        app.step();
        app.touch(Phase::moved, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps, 0);
      }
      app.step();
      app.touch(Phase::ended, x2, y2, 0);
      app.step();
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
    } else if (cmd == "expect") {
      std::string what, arg;
      args >> what >> arg;
      if (what == "scene") {
        if (app.scenes().currentName() != arg)
          return fail("expected scene " + arg + ", found " + app.scenes().currentName());
      } else if (what == "visible") {
        if (!app.stage().find(arg, true)) return fail("expected " + arg + " to be visible");
      } else if (what == "hidden") {
        if (app.stage().find(arg, true)) return fail("expected " + arg + " to be hidden");
      } else if (what == "missing") {
        if (app.stage().find(arg)) return fail("expected no object named " + arg);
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
    } else if (!extra || !extra(app, cmd, args)) {
      return fail("unknown command " + cmd);
    }
  }
  return {};
}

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
    if (app.exitRequested()) return i + 1;
  }
  return events;
}

}  // namespace eng
